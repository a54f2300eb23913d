#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What reading a whole small file found.
struct FileRead {
    enum class Outcome { Read, Missing, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    std::string bytes;   // when Read
    std::string reason;  // when Failed: why, e.g. "Permission denied" or "is a folder"
};

// Reads a regular file of at most `maxBytes` bytes. Never blocks on a pipe or a device, and
// never reads more than one byte past the limit.
FileRead ReadFileUpTo(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The end of a file operation: an empty error when it worked, else the failed step and why.
struct FileOutcome {
    std::string error;
    bool ok() const { return error.empty(); }
};

// write(2) until all of `bytes` is out. False when the descriptor fails, errno saying why (EIO
// when it took nothing).
bool WriteAll(int fd, std::string_view bytes);

// Replaces `folder/name` by `bytes` so that, whenever the program dies, the name holds either
// the whole old file or the whole new one: the bytes go to a temporary file of this write's
// own (a fresh name, created exclusively), are synced, and only then renamed over the old
// file; then the folder is synced so that the rename itself lasts.
FileOutcome WriteFileAtomically(const std::filesystem::path& folder, const std::string& name,
                                std::string_view bytes);

// Removes the temporary files that writes of `name` left behind when a run was killed. Only
// for the folder's one owner (see FolderLock): another running copy may be writing its own.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::string& name);

// Removes the temporary files of `name` that runs no longer alive left behind; those of a
// running process are left to it. For files that a copy of the program may write without
// owning the folder.
void RemoveTemporariesOfEndedRuns(const std::filesystem::path& folder, const std::string& name);

// A byte-for-byte copy of `folder/name` as `name.<tag>-<n>`, n one past the highest there,
// made without moving the original: a second name for the same file where the file system
// allows it, else a synced copy. The original stays in place until a new file is written over
// it. A copy that holds the same bytes already is named instead of making another; only the
// newest kKeptAsideCopies copies are kept, so a file damaged anew at every start never stops
// the saves nor fills the folder.
constexpr std::size_t kKeptAsideCopies = 10;
struct AsideCopy {
    std::string name;   // the copy's file name when it worked
    std::string error;  // else why not
};
AsideCopy KeepCopyAside(const std::filesystem::path& folder, const std::string& name,
                        const std::string& tag);

}  // namespace engine
