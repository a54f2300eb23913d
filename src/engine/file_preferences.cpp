#include "engine/file_preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

using nlohmann::json;

// A preference file is a handful of numbers; anything this big is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
constexpr int kMaxDamagedCopies = 1000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string ErrnoText() {
    return std::strerror(errno);
}

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
        text.append(buffer, n);
    if (std::ferror(f.get()))
        return std::nullopt;
    return text;
}

// Key names come from the file: keep log lines short and valid UTF-8.
std::string Quoted(const std::string& key) {
    constexpr std::size_t kMax = 40;
    if (key.size() <= kMax)
        return "\"" + key + "\"";
    std::size_t end = kMax;
    while (end > 0 && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80)
        --end;
    return "\"" + key.substr(0, end) + "...\"";
}

// The stored number, or the reason it cannot be one.
std::variant<PreferenceValue, std::string> ReadValue(const json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return "out of range";
        return PreferenceValue(static_cast<int>(u));
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            return "out of range";
        }
        return PreferenceValue(static_cast<int>(i));
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            return "out of range";
        }
        return PreferenceValue(static_cast<float>(d));
    }
    return "not a number";
}

// The shortest decimal that reads back as the same float, so 0.1f is written "0.1".
double ShortestDouble(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path folder) : folder_(std::move(folder)) {
    Load();
}

int FilePreferences::GetInt(const std::string& key, int def) const {
    return values_.GetInt(key, def);
}

float FilePreferences::GetFloat(const std::string& key, float def) const {
    return values_.GetFloat(key, def);
}

void FilePreferences::SetInt(const std::string& key, int value) {
    values_.SetInt(key, value);
    Save();
}

void FilePreferences::SetFloat(const std::string& key, float value) {
    values_.SetFloat(key, value);
    Save();
}

bool FilePreferences::HasKey(const std::string& key) const {
    return values_.HasKey(key);
}

void FilePreferences::Load() {
    const std::filesystem::path path = file();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return;
    if (ec || status.type() != std::filesystem::file_type::regular) {
        Log::Line("prefs: " + path.string() + " is not a readable file; using defaults");
        return;
    }
    const auto size = std::filesystem::file_size(path, ec);
    std::optional<std::string> text;
    if (!ec && size <= kMaxFileBytes)
        text = ReadAll(path);
    if (!text) {
        Log::Line("prefs: cannot read " + path.string() + " (" + (ec ? ec.message() : "too large") +
                  "); using defaults");
        return;
    }

    const json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        const std::string what = doc.is_discarded() ? "is not valid JSON (damaged or truncated)"
                                                    : "does not hold a JSON object";
        const std::string aside = KeepAside();
        Log::Line("prefs: " + path.string() + " " + what + "; using defaults; " +
                  (aside.empty() ? "could not keep it aside, the next save replaces it"
                                 : "kept it as " + aside));
        return;
    }

    std::string skipped;
    for (const auto& [key, value] : doc.items()) {
        const auto read = ReadValue(value);
        if (const auto* reason = std::get_if<std::string>(&read)) {
            skipped += (skipped.empty() ? "" : ", ") + Quoted(key) + " (" + *reason + ")";
            continue;
        }
        std::visit(
            [&](auto v) {
                if constexpr (std::is_same_v<decltype(v), int>) {
                    values_.SetInt(key, v);
                } else {
                    values_.SetFloat(key, v);
                }
            },
            std::get<PreferenceValue>(read));
    }
    if (skipped.empty())
        return;

    // The good keys must survive even if the game never saves again: keep the original
    // aside, then write the good keys back at once.
    const std::string aside = KeepAside();
    Log::Line("prefs: " + path.string() + ": skipped " + skipped + "; " +
              (aside.empty() ? "could not keep the file aside" : "kept the original as " + aside));
    if (!aside.empty())
        Save();
}

std::string FilePreferences::KeepAside() const {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string name = std::string(kFileName) + ".damaged-" + std::to_string(n);
        const std::filesystem::path target = folder_ / name;
        std::error_code ec;
        if (std::filesystem::exists(target, ec) || ec)
            continue;
        std::filesystem::rename(file(), target, ec);
        return ec ? "" : name;
    }
    return "";
}

bool FilePreferences::Save() const {
    json doc = json::object();
    for (const auto& [key, value] : values_.values()) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else {
            doc[key] = ShortestDouble(std::get<float>(value));
        }
    }
    // Keys come from game code, but a stray byte must not stop the save of everything else.
    const std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";

    const std::filesystem::path tmp = folder_ / (std::string(kFileName) + ".tmp");
    const auto fail = [&](const std::string& step) {
        Log::Line("prefs: cannot save " + file().string() + ": " + step + ": " + ErrnoText());
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    };

    FilePtr f(std::fopen(tmp.c_str(), "wb"));
    if (!f)
        return fail("open " + tmp.filename().string());
    if (std::fwrite(text.data(), 1, text.size(), f.get()) != text.size())
        return fail("write");
    if (std::fflush(f.get()) != 0)
        return fail("flush");
    if (::fsync(::fileno(f.get())) != 0)
        return fail("sync");
    if (std::fclose(f.release()) != 0)
        return fail("close");
    if (std::rename(tmp.c_str(), file().c_str()) != 0)
        return fail("rename");
    // Without this the rename itself may not survive a power cut.
    if (!SyncFolder(folder_)) {
        Log::Line("prefs: saved " + file().string() +
                  " but could not sync its folder: " + ErrnoText());
    }
    return true;
}

}  // namespace engine
