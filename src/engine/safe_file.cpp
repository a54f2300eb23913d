/*
 * Reads whole files, replaces them through a temporary and a rename, and keeps numbered copies of
 * them. WriteFileAtomically runs in a fixed order (create, write, sync, close, rename, sync the
 * folder) with a SaveStep before each stage. The two cleaning functions find leftovers by the
 * names CreateTemporary gives, so a change to that pattern must be made in all three.
 * KeepCopyAside relies on saves replacing the file by rename: its hard link shares the old file's
 * data, which a write in place would change as well.
 */
#include "engine/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "engine/save_steps.h"

namespace engine {
namespace {

constexpr int kMaxNameTries = 100;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Closes a file descriptor on every way out.
class Fd {
  public:
    // Takes over the descriptor; a negative one stands for a failed open and is not closed.
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports whether the close worked (a late write error shows up here).
    bool Close() {
        // The field is cleared first, so the destructor does not close the number again when it
        // may already belong to another file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool SyncFolder(const std::filesystem::path& folder) {
    const Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

// The descriptor is a raw one that the caller must close; `error` has a meaning just when `fd` is
// negative.
struct Temporary {
    int fd = -1;
    std::string name;
    int error = 0;
};

// Creates `folder/name.tmp-<pid>-<n>` exclusively, so no other write can be using it.
Temporary CreateTemporary(const std::filesystem::path& folder, const std::string& name) {
    // Shared by the threads of the process, so two writes at once get different numbers; the
    // process id keeps other processes apart.
    static std::atomic<unsigned> counter{0};
    Temporary t;
    for (int tries = 0; tries < kMaxNameTries; ++tries) {
        t.name = name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        SaveStep("create " + t.name);
        t.fd = ::open((folder / t.name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        t.error = errno;
        // Only a taken name is worth another try. When the tries run out, the caller gets fd -1
        // with EEXIST.
        if (t.fd >= 0 || t.error != EEXIST)
            return t;
    }
    return t;
}

// Copies `from` to a new file `to` (created exclusively) and syncs it. EEXIST in errno
// when `to` was taken.
bool CopyExclusively(const std::filesystem::path& from, const std::filesystem::path& to) {
    const Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid())
        return false;
    Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // Nothing is unlinked here: a file already at `to` is not this call's to remove.
    if (!out.valid())
        return false;
    std::array<char, 1 << 16> buffer{};
    bool ok = true;
    while (ok) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero is the end of the file, a negative count a read error.
            ok = n == 0;
            break;
        }
        ok = WriteAll(out.get(), std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    ok = ok && ::fsync(out.get()) == 0;
    // Close stands first so that it runs even after an earlier failure.
    ok = out.Close() && ok;
    if (!ok) {
        // unlink may overwrite errno, and the caller needs the reason the copy failed.
        const int error = errno;
        ::unlink(to.c_str());
        errno = error;
    }
    return ok;
}

// The files of `folder` named `prefix` then a number, and where the number ends in the name.
struct Numbered {
    std::uint64_t number = 0;
    std::string name;
    std::size_t numberEnd = 0;
};
// With the prefix "prefs.tmp-", the file "prefs.tmp-412-3" gives number 412 and numberEnd 13, the
// place of the next dash. A folder that cannot be opened gives an empty list.
std::vector<Numbered> NumberedFiles(const std::filesystem::path& folder,
                                    const std::string& prefix) {
    std::vector<Numbered> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string file = entry.path().filename().string();
        if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0)
            continue;
        const char* first = file.data() + prefix.size();
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(first, file.data() + file.size(), number);
        // No digits after the prefix, or a number too large for 64 bits.
        if (error != std::errc())
            continue;
        // Worked out before the name is moved away, since `end` points into it.
        const auto numberEnd = static_cast<std::size_t>(end - file.data());
        found.push_back({number, std::move(file), numberEnd});
    }
    return found;
}

// The copies kept aside of one file, oldest (lowest number) first.
std::vector<Numbered> KeptCopies(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<Numbered> kept = NumberedFiles(folder, prefix);
    // The number must end the name, so "x-3.old" is not a copy for the prefix "x-".
    std::erase_if(kept, [](const Numbered& k) { return k.numberEnd != k.name.size(); });
    // Sorted by value, so 10 comes after 9, which text order would reverse. KeepCopyAside takes
    // the highest from the back and removes from the front.
    std::sort(kept.begin(), kept.end(),
              [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
    return kept;
}

// Whether two files hold the same bytes (false when either cannot be read).
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(a, ec);
    // Files of different size need no reading. The size then limits both reads, so a file that
    // grows meanwhile comes back TooLarge and counts as different.
    if (ec || std::filesystem::file_size(b, ec) != size || ec)
        return false;
    const FileRead ra = ReadFileUpTo(a, size);
    const FileRead rb = ReadFileUpTo(b, size);
    return ra.outcome == FileRead::Outcome::Read && rb.outcome == FileRead::Outcome::Read &&
           ra.bytes == rb.bytes;
}

// A link cannot be made here, but a copy may.
bool LinksUnsupported(int error) {
    // EEXIST is not among these: a taken name calls for the next number, not for a copy.
    return error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
           error == ENOSYS;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    // write may take fewer bytes than offered; the loop goes on with the rest. Empty input
    // succeeds without a write.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

FileRead ReadFileUpTo(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    FileRead r;
    // O_NONBLOCK lets the open of a pipe without a writer return at once, so the check for a
    // regular file can refuse it.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) {
        const int error = errno;
        r.outcome = error == ENOENT ? FileRead::Outcome::Missing : FileRead::Outcome::Failed;
        r.reason = ErrnoText(error);
        return r;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer is about the file that will be read
    // even if the name is replaced meanwhile. The early returns below keep the default outcome,
    // Failed.
    if (::fstat(fd.get(), &st) != 0) {
        r.reason = ErrnoText(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.reason = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
        return r;
    }
    std::array<char, 1 << 16> buffer{};
    // At exactly maxBytes it reads once more to see whether the file ends there: with a limit of
    // 10, a file of 10 bytes is Read and one of 11 is TooLarge.
    while (r.bytes.size() <= maxBytes) {
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.reason = ErrnoText(errno);
            r.bytes.clear();
            return r;
        }
        if (n == 0)
            break;
        r.bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    if (r.bytes.size() > maxBytes) {
        r.bytes.clear();
        r.outcome = FileRead::Outcome::TooLarge;
        return r;
    }
    r.outcome = FileRead::Outcome::Read;
    return r;
}

FileOutcome WriteFileAtomically(const std::filesystem::path& folder, const std::string& name,
                                std::string_view bytes) {
    const Temporary created = CreateTemporary(folder, name);
    const std::string& tmp = created.name;
    Fd fd(created.fd);
    if (!fd.valid())
        return {"create " + tmp + ": " + ErrnoText(created.error)};
    const std::filesystem::path tmpPath = folder / tmp;
    const auto fail = [&](const std::string& step) {
        // Taken before the unlink, which may change errno. The real name has not been touched when
        // this runs, so removing the temporary restores the folder.
        const int error = errno;
        FileOutcome outcome{step + ": " + ErrnoText(error)};
        ::unlink(tmpPath.c_str());
        return outcome;
    };

    // Two halves, so that a test can stop the program with the file half written.
    const std::size_t half = bytes.size() / 2;
    SaveStep("write " + tmp);
    if (!WriteAll(fd.get(), bytes.substr(0, half)))
        return fail("write " + tmp);
    SaveStep("write the rest of " + tmp);
    if (!WriteAll(fd.get(), bytes.substr(half)))
        return fail("write " + tmp);
    SaveStep("sync " + tmp);
    // The bytes must be on disk before the rename, or a power cut could leave the real name on a
    // file without its contents.
    if (::fsync(fd.get()) != 0)
        return fail("sync " + tmp);
    SaveStep("close " + tmp);
    if (!fd.Close())
        return fail("close " + tmp);
    SaveStep("rename " + tmp + " over " + name, bytes);
    if (::rename(tmpPath.c_str(), (folder / name).c_str()) != 0)
        return fail("rename " + tmp);
    SaveStep("sync the folder");
    // The new file is in place; without this the rename itself may not survive a power cut.
    if (!SyncFolder(folder)) {
        const int error = errno;
        Log::Line("prefs: saved " + (folder / name).string() +
                  " but could not sync its folder: " + ErrnoText(error));
    }
    // Success even when the folder could not be synced, since the name already holds the new
    // bytes.
    return {};
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::string& name) {
    const std::string prefix = name + ".tmp";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        // Matches whatever follows ".tmp" and does not look at the process id, which is why the
        // caller must own the folder.
        if (file.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

void RemoveTemporariesOfEndedRuns(const std::filesystem::path& folder, const std::string& name) {
    // Temporaries are named `name.tmp-<pid>-<n>`.
    for (const Numbered& t : NumberedFiles(folder, name + ".tmp-")) {
        // Process id 0 would make kill ask about the caller's own group, and a number beyond pid_t
        // would change in the cast. Such files, and names without the second dash, are left alone.
        if (t.numberEnd == t.name.size() || t.name[t.numberEnd] != '-' || t.number == 0 ||
            t.number > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()))
            continue;
        // A run that still lives may be writing it (EPERM: alive, another user's).
        if (::kill(static_cast<pid_t>(t.number), 0) == 0 || errno != ESRCH)
            continue;
        // Reached just for ESRCH, no such process. Signal 0 only asks and sends nothing.
        std::error_code ignored;
        std::filesystem::remove(folder / t.name, ignored);
    }
}

AsideCopy KeepCopyAside(const std::filesystem::path& folder, const std::string& name,
                        const std::string& tag) {
    const std::filesystem::path original = folder / name;
    const std::string prefix = name + "." + tag + "-";
    std::vector<Numbered> kept = KeptCopies(folder, prefix);
    // A file damaged the same way at every start is kept once, not once a start.
    for (const Numbered& k : kept) {
        if (SameBytes(original, folder / k.name))
            return {k.name, ""};
    }
    // After copies 1, 2 and 5 the next is 6; gaps are not filled, so the number keeps telling the
    // age.
    std::uint64_t number = kept.empty() ? 1 : kept.back().number + 1;
    for (int tries = 0; tries < kMaxNameTries; ++tries, ++number) {
        const std::string aside = prefix + std::to_string(number);
        const std::filesystem::path target = folder / aside;
        SaveStep("keep " + name + " as " + aside);
        // Fails with EEXIST when another process took the number first; the loop then tries the
        // next one.
        bool made = ::link(original.c_str(), target.c_str()) == 0;
        if (!made && LinksUnsupported(errno))
            made = CopyExclusively(original, target);
        // Kept before later calls can change errno; it comes from the link, or from the copy when
        // that was tried.
        const int error = errno;
        if (made) {
            SyncFolder(folder);
            // The newest copies only, so that a file damaged anew at every start never fills
            // the folder; the copy just made is the last to go.
            for (std::size_t i = 0; i + kKeptAsideCopies <= kept.size(); ++i) {
                // `kept` does not count the new copy: with 10 in it the oldest one goes, with 12
                // the oldest three, leaving 10 in all.
                std::error_code ignored;
                std::filesystem::remove(folder / kept[i].name, ignored);
            }
            return {aside, ""};
        }
        if (error != EEXIST)
            return {"", ErrnoText(error)};
    }
    // The loop has already stepped past the last number tried, hence the minus one.
    return {"", "no free name after " + prefix + std::to_string(number - 1)};
}

}  // namespace engine
