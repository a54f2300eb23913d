#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How much a line matters to whoever watches the console. Warnings and errors go to standard
// error, the rest to standard output; a run that logs to a file writes everything there and
// shows only notices, warnings and errors on the console.
enum class LogLevel { Info, Notice, Warning, Error };

// The one logger: every call writes exactly one UTF-8 line, from any thread.
class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;
    // A windowed run's file: a long session of drawing writes a few kilobytes a second.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{8} << 20;

    static void Line(std::string_view line);
    static void Line(LogLevel level, std::string_view line);
    // For whoever started the program (where the log is, start-up marks a tool waits for).
    static void Notice(std::string_view line) { Line(LogLevel::Notice, line); }
    // Something is off and the game works around it (no sound device, a damaged file).
    static void Warning(std::string_view line) { Line(LogLevel::Warning, line); }
    // Something the game could not do.
    static void Error(std::string_view line) { Line(LogLevel::Error, line); }
    // From now on every line goes to `file`, and only notices, warnings and errors also to
    // the console. The previous run's file is kept as `file.1`; a file that grows past
    // `maxBytes` is moved there too and started anew, so the log never takes more than
    // twice that. False, with everything still on the console, when it cannot be opened.
    static bool ToFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxFileBytes);
    // Every line on the console again; the file is closed.
    static void ToConsole();
    // Replaces the output (standard output or the file when empty) for lines of every level;
    // returns the previous sink.
    static Sink SetSink(Sink sink);
    // From now on lines go nowhere, until a sink is set again; returns the previous sink.
    static Sink Discard();
    // Whether a line written now goes anywhere: a line made of numbers each frame need not
    // be made when it would be thrown away.
    static bool Takes();
    // Buffered, the output (standard output or the file) gets lines in batches, not one
    // write each: at Flush, when many wait, at exit, and before the program dies of a crash or
    // of an ending signal no one else handles. Unbuffered (the default), each line is written
    // at once, for readers that may kill the program at any moment and need every line it
    // wrote.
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

    // On the thread that logs, or once the others are done; Contains, Find, Count and Clear
    // may be called while other threads log.
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    // Index of the first line containing text at or after `from`, or -1.
    int Find(std::string_view text, int from = 0) const;
    // Lines that contain text.
    int Count(std::string_view text) const;
    void Clear();

  private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
    bool echo_;
};

}  // namespace engine
