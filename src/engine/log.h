#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one console logger: every call writes exactly one UTF-8 line, from any thread.
class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;

    static void Line(std::string_view line);
    // Replaces the output (standard output when empty); returns the previous sink.
    static Sink SetSink(Sink sink);
    // Buffered, standard output gets lines in batches, not one write each: at Flush, when
    // many wait, at exit, and before the program dies of a crash or of an ending signal no
    // one else handles. Unbuffered (the default), each line is written at once, for readers
    // that may kill the program at any moment and need every line it wrote.
    static void SetBuffered(bool on);
    // Writes the lines that wait now.
    static void Flush();
    // Outside text made safe to quote in a log line: cut to `maxBytes`, control bytes as '?'.
    static std::string Printable(std::string_view text, std::size_t maxBytes = 80);
};

// Collects log lines for the lifetime of the object (tests and the headless runner).
class LogCapture {
  public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    // Index of the first line containing text at or after `from`, or -1.
    int Find(std::string_view text, int from = 0) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
    bool echo_;
};

}  // namespace engine
