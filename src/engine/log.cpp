#include "engine/log.h"

#include <unistd.h>

#include <array>
#include <atomic>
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

// The native SDK's threads log too: one line at a time, and never while the sink changes.
// Recursive, so a sink that logs does not lock itself out.
std::recursive_mutex& LineLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Lines waiting to be written while the log is buffered. A plain array with an atomic fill,
// so that a crash handler can write it out without taking the lock.
constexpr std::size_t kPendingBytes = 64 * 1024;
std::array<char, kPendingBytes> pending;
std::atomic<std::size_t> pendingUsed{0};
std::atomic<bool> buffered{false};

// Writes the waiting lines; the caller holds the lock (or the program is dying).
void WritePending() {
    const std::size_t used = pendingUsed.load();
    if (used > 0)
        std::fwrite(pending.data(), 1, used, stdout);
    pendingUsed.store(0);
    std::fflush(stdout);
}

void WriteStdout(std::string_view line) {
    std::string out(line);
    // A line is a line: embedded breaks would split one call into several.
    for (char& c : out) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    out.push_back('\n');
    if (!buffered.load()) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        return;
    }
    if (pendingUsed.load() + out.size() > kPendingBytes)
        WritePending();
    if (out.size() > kPendingBytes) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        return;
    }
    const std::size_t used = pendingUsed.load();
    std::memcpy(pending.data() + used, out.data(), out.size());
    pendingUsed.store(used + out.size());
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
    const std::size_t used = pendingUsed.load();
    std::size_t done = 0;
    while (done < used) {
        const ssize_t n = ::write(STDOUT_FILENO, pending.data() + done, used - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    pendingUsed.store(0);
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
    const std::lock_guard guard(LineLock());
    if (CurrentSink()) {
        CurrentSink()(line);
    } else {
        WriteStdout(line);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    const std::lock_guard guard(LineLock());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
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
            WriteStdout(line);
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    return Find(text) >= 0;
}

int LogCapture::Find(std::string_view text, int from) const {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines_.size()); ++i) {
        if (lines_[i].find(text) != std::string::npos)
            return i;
    }
    return -1;
}

}  // namespace engine
