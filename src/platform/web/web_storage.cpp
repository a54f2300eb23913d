#include "platform/web/web_storage.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <utility>

namespace engine {

FileChangeWatch::FileChangeWatch(std::filesystem::path file)
    : file_(std::move(file)), last_(Look()) {}

std::optional<FileChangeWatch::Stamp> FileChangeWatch::Look() const {
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0)
        return std::nullopt;
    return Stamp{static_cast<unsigned long long>(st.st_ino),
                 static_cast<long long>(st.st_mtim.tv_sec),
                 static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_size)};
}

bool FileChangeWatch::Changed() {
    std::optional<Stamp> now = Look();
    if (now == last_)
        return false;
    last_ = std::move(now);
    return true;
}

void SyncWebStorage() {
    // web/inkbrawl_pre.js keeps the copy going; a page without it simply keeps no save.
    emscripten_run_script("Module.inkbrawlStorage && Module.inkbrawlStorage.sync()");
}

}  // namespace engine
