#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Sole use of a folder among the running copies of the program: an exclusive lock (flock) on
// a lock file in it, held until this object goes. The lock dies with its process, so a killed
// copy never leaves the folder locked. A lock file that cannot be written (another user's, a
// folder of that name) is locked through a read-only descriptor: every copy of the program
// can still tell whether it is alone.
class FolderLock {
  public:
    enum class Outcome {
        Owned,          // this process alone uses the folder
        HeldByAnother,  // another running copy has it
        Unavailable,    // no lock could be made here (read-only folder, no locks on this
                        // file system): whether another copy uses the folder is not known
    };

    static FolderLock Take(const std::filesystem::path& folder, const std::string& fileName);

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    // Why the lock is Unavailable.
    const std::string& reason() const { return reason_; }

  private:
    void Release();

    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string reason_;
};

}  // namespace engine
