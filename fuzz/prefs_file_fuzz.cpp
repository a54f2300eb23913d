// The save as the game reads it at start. Whatever the bytes, the start must not crash, and
// a file the game then writes must load again without a word: a value the game writes and
// its own reader refuses would be kept aside as damaged on every start.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/file_preferences.h"
#include "quiet_log.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path f =
            fs::temp_directory_path() / ("inkbrawl-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

void Empty(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename() != engine::FilePreferences::kLockName)
            fs::remove_all(entry.path(), ec);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietLog log;
    const fs::path& folder = Folder();
    Empty(folder);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string written;
    {
        // The bytes come from the reader: the file need not exist for the first load.
        const engine::FilePreferences first(folder,
                                            [&bytes](const fs::path&, std::uintmax_t maxBytes) {
                                                engine::FileRead r;
                                                if (bytes.size() > maxBytes) {
                                                    r.outcome = engine::FileRead::Outcome::TooLarge;
                                                } else {
                                                    r.outcome = engine::FileRead::Outcome::Read;
                                                    r.bytes = bytes;
                                                }
                                                return r;
                                            });
        const engine::FileRead r = engine::ReadFileUpTo(first.file(), first.kMaxFileBytes);
        if (r.outcome != engine::FileRead::Outcome::Read)
            return 0;
        written = r.bytes;
    }
    log.lines.clear();
    const engine::FilePreferences second(folder);
    if (!log.lines.empty()) {
        std::fprintf(stderr, "the game wrote a save it does not read back silently:\n%s\n%s\n",
                     written.c_str(), log.lines.front().c_str());
        std::abort();
    }
    return 0;
}
