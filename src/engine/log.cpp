#include "engine/log.h"

#include <cstdio>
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

void WriteStdout(std::string_view line) {
    std::string out(line);
    // A line is a line: embedded breaks would split one call into several.
    for (char& c : out) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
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
