#include "app/output_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {
namespace {

std::string Reason(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

// A folder files can be made in: the reason, or empty.
std::string WhyNoFilesIn(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return Reason(folder, errno);
    if (!S_ISDIR(st.st_mode))
        return Reason(folder, ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return Reason(folder, errno);
    return {};
}

std::string ParentOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// The nearest part of `path` that exists, the path itself when it does; `error` is set when
// the walk met something other than a missing name.
std::string NearestExisting(std::string path, int& error) {
    error = 0;
    struct stat st {};
    while (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            error = errno;
            return path;
        }
        const std::string parent = ParentOf(path);
        if (parent == path) {
            error = ENOENT;
            return path;
        }
        path = parent;
    }
    return path;
}

}  // namespace

std::string WhyFileUnwritable(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Reason(file, EISDIR);
        return ::access(file.c_str(), W_OK) == 0 ? std::string() : Reason(file, errno);
    }
    if (errno != ENOENT && errno != ENOTDIR)
        return Reason(file, errno);
    // The file is made, its folder is not.
    const std::string parent = ParentOf(file);
    int error = 0;
    const std::string existing = NearestExisting(parent, error);
    if (error != 0)
        return Reason(existing, error);
    if (existing == parent)
        return WhyNoFilesIn(parent);
    struct stat found {};
    if (::stat(existing.c_str(), &found) == 0 && !S_ISDIR(found.st_mode))
        return Reason(existing, ENOTDIR);
    return Reason(parent, ENOENT);
}

std::string WhyFolderUnwritable(const std::string& folder) {
    // The folder is made when the run starts: what counts is the nearest part that exists.
    int error = 0;
    const std::string existing = NearestExisting(folder, error);
    return error != 0 ? Reason(existing, error) : WhyNoFilesIn(existing);
}

std::string UnwritableOutput(const Options& o) {
    struct Output {
        const char* option;
        const std::string& path;
        bool folder;
    };
    const Output outputs[] = {
        {"--screenshot", o.screenshot, false},
        {"--screenshot-every", o.screenshotDir, true},
        {"--dump-state", o.dumpState, false},
        {"--dump-outlines", o.dumpOutlines, false},
    };
    for (const Output& out : outputs) {
        if (out.path.empty())
            continue;
        const std::string why =
            out.folder ? WhyFolderUnwritable(out.path) : WhyFileUnwritable(out.path);
        if (!why.empty())
            return "cannot write " + std::string(out.option) + " " + out.path + ": " + why;
    }
    return {};
}

}  // namespace app
