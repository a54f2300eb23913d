#include "engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FolderLock FolderLock::Take(const std::filesystem::path& folder, const std::string& fileName) {
    FolderLock lock;
    const std::filesystem::path file = folder / fileName;
    // Close-on-exec: a program the game starts must not keep the folder locked after it.
    lock.fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock.fd_ < 0) {
        // flock needs no write access: a lock file left by another user's run, or a folder
        // of that name, still locks when it can only be read.
        const int error = errno;
        lock.fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (lock.fd_ < 0) {
            lock.reason_ = std::strerror(error);
            return lock;
        }
    }
    int result = 0;
    do {
        result = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        lock.outcome_ = Outcome::Owned;
        return lock;
    }
    const int error = errno;
    lock.Release();
    if (error == EWOULDBLOCK) {
        lock.outcome_ = Outcome::HeldByAnother;
    } else {
        lock.reason_ = std::strerror(error);
    }
    return lock;
}

FolderLock::~FolderLock() {
    Release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(other.outcome_),
      reason_(std::move(other.reason_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
        reason_ = std::move(other.reason_);
    }
    return *this;
}

void FolderLock::Release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
