/*
 * Detects changes by comparing snapshots of file metadata, without reading contents, and asks the
 * page for a storage copy by script. The first snapshot is taken on construction, so files already
 * present do not count as a change.
 */
#include "platform/web/web_storage.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace engine {

namespace {

std::optional<struct stat> StatOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    return st;
}

}  // namespace

// Look() reads path_, which is ready because it is declared before last_.
FileChangeWatch::FileChangeWatch(std::filesystem::path fileOrFolder)
    : path_(std::move(fileOrFolder)), last_(Look()) {}

std::optional<std::vector<FileChangeWatch::Stamp>> FileChangeWatch::Look() const {
    const auto stampOf = [](std::string name, const struct stat& st) {
        return Stamp{std::move(name), static_cast<unsigned long long>(st.st_ino),
                     static_cast<long long>(st.st_mtim.tv_sec),
                     static_cast<long long>(st.st_mtim.tv_nsec),
                     static_cast<long long>(st.st_size)};
    };
    const std::optional<struct stat> top = StatOf(path_);
    if (!top)
        return std::nullopt;
    std::vector<Stamp> stamps;
    if (!S_ISDIR(top->st_mode)) {
        stamps.push_back(stampOf("", *top));
        return stamps;
    }
    // Every file of the folder: the save, and whatever else the game keeps beside it.
    std::error_code ec;
    // With ec, a folder that cannot be read ends the walk instead of throwing; the files found so
    // far are kept.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (const std::optional<struct stat> st = StatOf(it->path()); st && S_ISREG(st->st_mode))
            stamps.push_back(stampOf(it->path().lexically_relative(path_).string(), *st));
    }
    // Directory order is unspecified; without sorting, the same files could compare as changed.
    std::sort(stamps.begin(), stamps.end(),
              [](const Stamp& a, const Stamp& b) { return a.name < b.name; });
    return stamps;
}

bool FileChangeWatch::Changed() {
    std::optional<std::vector<Stamp>> now = Look();
    // A path still missing equals the last nullopt, so it is no change; an empty folder gives an
    // empty list, which differs from nullopt.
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
