#include "engine/log.h"

#include "engine/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

// The sink Discard sets; known by its type, so that putting it back (a sink saved while
// lines were discarded) discards again.
struct DiscardAll {
    void operator()(std::string_view) const {}
};
// Whether the sink is DiscardAll; atomic, so Takes needs no lock.
std::atomic<bool> discarding{false};

// The native SDK's threads log too: one line at a time, and never while the sink changes.
// Recursive, so a sink that logs does not lock itself out.
std::recursive_mutex& LineLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Lines waiting to be written while the log is buffered. A plain array with an atomic fill,
// so that a crash handler can write it out without taking the lock.
constexpr std::size_t kPendingBytes = std::size_t{64} * 1024;
std::array<char, kPendingBytes> pending;
std::atomic<std::size_t> pendingUsed{0};
std::atomic<bool> buffered{false};

// The log file, when there is one (-1: every line on standard output). Atomic for the crash
// handler; everything else about the file changes only under the lock.
std::atomic<int> fileFd{-1};
struct LogFile {
    std::filesystem::path path;
    std::uintmax_t maxBytes = 0;
    std::uintmax_t written = 0;
};
LogFile& TheFile() {
    static LogFile file;
    return file;
}

// The file's own write loop (it goes on after an interrupted write); a failing descriptor (a full
// disk) drops the rest: a log never stops the game.
void WriteAll(int fd, const char* data, std::size_t size) {
    (void)engine::WriteAll(fd, std::string_view(data, size));
}

void WriteConsole(const char* data, std::size_t size) {
    std::fwrite(data, 1, size, stdout);
    std::fflush(stdout);
}

void WriteStandardError(const std::string& out) {
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

std::filesystem::path EarlierFile(const std::filesystem::path& file) {
    return file.string() + ".1";
}

// Opens `file` anew after moving the previous run's lines to `file.1`. When they cannot be
// moved (`file.1` is a folder, say) the file is continued, not emptied, and `why` says why.
int StartFile(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::rename(file, EarlierFile(file), ec);
        if (ec) {
            why = "cannot move the earlier lines of " + file.string() + " to " +
                  EarlierFile(file).string() + " (" + ec.message() + ")";
        }
    }
    const int keep = why.empty() ? O_TRUNC : O_APPEND;
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | keep, 0644);
}

// A full file moves aside and the run goes on in a new one; the caller holds the lock. A file
// that cannot move stays as it is, and the rest of the run goes to standard output.
void StartOverIfFull() {
    LogFile& file = TheFile();
    if (file.written < file.maxBytes)
        return;
    const std::string earlier = EarlierFile(file.path).string();
    std::error_code ec;
    std::filesystem::rename(file.path, earlier, ec);
    if (ec) {
        const std::string note = "log: " + file.path.string() + " is full and cannot be moved to " +
                                 earlier + " (" + ec.message() +
                                 "); the rest of this run's lines are on standard output\n";
        const int fd = fileFd.exchange(-1);
        WriteAll(fd, note.data(), note.size());
        ::close(fd);
        WriteStandardError(note);
        return;
    }
    ::close(fileFd.exchange(-1));
    const int fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    file.written = 0;
    if (fd < 0)
        return;
    const std::string note =
        "log continued: the earlier lines of this run are in " + earlier + "\n";
    WriteAll(fd, note.data(), note.size());
    file.written = note.size();
    fileFd.store(fd);
}

void WriteToFile(const char* data, std::size_t size) {
    const int fd = fileFd.load();
    if (fd < 0 || size == 0)
        return;
    WriteAll(fd, data, size);
    TheFile().written += size;
    StartOverIfFull();
}

// Writes the waiting lines; the caller holds the lock (or the program is dying).
void WritePending() {
    const std::size_t used = pendingUsed.load();
    if (fileFd.load() >= 0) {
        WriteToFile(pending.data(), used);
    } else {
        WriteConsole(pending.data(), used);
    }
    pendingUsed.store(0);
}

// One line to the output, at once or into the waiting lines.
void WriteOut(const std::string& out) {
    const bool toFile = fileFd.load() >= 0;
    if (!buffered.load() || out.size() > kPendingBytes) {
        WritePending();
        if (toFile) {
            WriteToFile(out.data(), out.size());
        } else {
            WriteConsole(out.data(), out.size());
        }
        return;
    }
    if (pendingUsed.load() + out.size() > kPendingBytes)
        WritePending();
    const std::size_t used = pendingUsed.load();
    std::memcpy(pending.data() + used, out.data(), out.size());
    pendingUsed.store(used + out.size());
}

void WriteLine(LogLevel level, std::string_view line) {
    std::string out(line);
    // A line is a line: embedded breaks would split one call into several.
    for (char& c : out) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    out.push_back('\n');
    const bool toFile = fileFd.load() >= 0;
    // Warnings and errors go to standard error, at once, after the lines before them.
    if (level == LogLevel::Warning || level == LogLevel::Error) {
        if (toFile) {
            WriteOut(out);
        } else {
            WritePending();
        }
        WriteStandardError(out);
        return;
    }
    // A notice for the console is rare and wanted now; it goes out at once.
    if (toFile && level == LogLevel::Notice)
        WriteConsole(out.data(), out.size());
    WriteOut(out);
}

// ---- Lines written when the program ends ---------------------------------------------

void FlushAtExit() {
    // A thread that holds the lock now may never let go of it: write regardless.
    std::unique_lock lock(LineLock(), std::try_to_lock);
    WritePending();
}

// Signals that end the program, by what they were set to do before.
constexpr std::array kEndingSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                                    SIGTERM, SIGINT, SIGHUP, SIGQUIT};
std::array<struct sigaction, kEndingSignals.size()> previousActions{};

void WriteBeforeDying(int signal) {
    // Only what a signal handler may call: write(2), sigaction, raise.
    const int savedErrno = errno;
    const int fd = fileFd.load();
    WriteAll(fd >= 0 ? fd : STDOUT_FILENO, pending.data(), pendingUsed.load());
    pendingUsed.store(0);
    errno = savedErrno;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (kEndingSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    }
    // Delivered again once this returns, to what handled it before (or to its default end).
    std::raise(signal);
}

// Crashes, and ending signals nobody else handles (the windowed game turns SIGINT and SIGTERM
// into an orderly quit, which writes the lines at exit).
void WriteOnEndingSignals() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        const int signal = kEndingSignals[i];
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        const bool crash = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE ||
                           signal == SIGILL || signal == SIGABRT;
        if (!crash && now.sa_handler != SIG_DFL)
            continue;
        struct sigaction mine {};
        mine.sa_handler = WriteBeforeDying;
        sigemptyset(&mine.sa_mask);
        sigaction(signal, &mine, &previousActions[i]);
    }
}

}  // namespace

void Log::Line(std::string_view line) {
    Line(LogLevel::Info, line);
}

void Log::Line(LogLevel level, std::string_view line) {
    if (discarding.load())
        return;
    const std::lock_guard guard(LineLock());
    if (CurrentSink()) {
        CurrentSink()(line);
    } else {
        WriteLine(level, line);
    }
}

bool Log::ToFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    const std::lock_guard guard(LineLock());
    WritePending();
    if (fileFd.load() >= 0)
        ::close(fileFd.exchange(-1));
    std::string why;
    const int fd = StartFile(file, why);
    if (fd < 0)
        return false;
    const off_t kept = ::lseek(fd, 0, SEEK_END);
    TheFile() = LogFile{file, maxBytes, kept > 0 ? static_cast<std::uintmax_t>(kept) : 0};
    fileFd.store(fd);
    if (!why.empty())
        WriteLine(LogLevel::Warning, "log: " + why + "; this run's lines follow them");
    return true;
}

void Log::ToConsole() {
    const std::lock_guard guard(LineLock());
    WritePending();
    if (fileFd.load() >= 0)
        ::close(fileFd.exchange(-1));
}

Log::Sink Log::SetSink(Sink sink) {
    const std::lock_guard guard(LineLock());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    discarding.store(CurrentSink().target<DiscardAll>() != nullptr);
    return previous;
}

Log::Sink Log::Discard() {
    return SetSink(DiscardAll{});
}

bool Log::Takes() {
    return !discarding.load();
}

void Log::SetBuffered(bool on) {
    const std::lock_guard guard(LineLock());
    static bool prepared = false;
    if (on && !prepared) {
        prepared = true;
        std::atexit(FlushAtExit);
        WriteOnEndingSignals();
    }
    if (!on)
        WritePending();
    buffered.store(on);
}

void Log::Flush() {
    const std::lock_guard guard(LineLock());
    WritePending();
}

std::string Log::Printable(std::string_view text, std::size_t maxBytes) {
    std::string out(text.substr(0, maxBytes));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            c = '?';
    }
    return out;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
    previous_ = Log::SetSink([this](std::string_view line) {
        lines_.emplace_back(line);
        if (echo_)
            WriteLine(LogLevel::Info, line);
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    return Find(text) >= 0;
}

int LogCapture::Find(std::string_view text, int from) const {
    const std::lock_guard guard(LineLock());
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines_.size()); ++i) {
        if (lines_[i].find(text) != std::string::npos)
            return i;
    }
    return -1;
}

int LogCapture::Count(std::string_view text) const {
    const std::lock_guard guard(LineLock());
    int count = 0;
    for (const std::string& line : lines_)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

void LogCapture::Clear() {
    const std::lock_guard guard(LineLock());
    lines_.clear();
}

}  // namespace engine
