#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/input_replay.h"
#include "support/monkey_random.h"

// Text of numbers that read back to the same bits: a replay's times must fall on the very
// frame they were sent in, and its points on the very pixel.
template <class T>
std::string ExactNumber(T value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// One event as a line of a replay file.
inline std::string ReplayLine(const engine::ReplayEvent& e) {
    const std::string time = ExactNumber(e.time);
    switch (e.kind) {
        case engine::ReplayKind::Down:
        case engine::ReplayKind::Move:
        case engine::ReplayKind::Up: {
            const char* verb = e.kind == engine::ReplayKind::Down   ? "down"
                               : e.kind == engine::ReplayKind::Move ? "move"
                                                                    : "up";
            return time + " " + verb + " " + ExactNumber(e.x) + " " + ExactNumber(e.y) + " " +
                   std::to_string(e.finger);
        }
        case engine::ReplayKind::Tap:
            return time + " tap " + e.objectName;
        case engine::ReplayKind::Key:
            return time + " key " + e.keyName + (e.keyDown ? " down" : " up");
    }
    return time;
}

// Writes the events a tool sends as a replay file while it sends them, a frame at a time, so
// the file survives a crash of the process (a sanitizer report ends it on the spot).
class ReplayRecorder {
  public:
    ReplayRecorder(const std::filesystem::path& file, const std::vector<std::string>& header)
        : file_(file) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        out_.open(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : header)
            out_ << "# " << line << "\n";
        out_.flush();
    }

    bool ok() const { return out_.good(); }
    const std::filesystem::path& file() const { return file_; }
    void Add(const engine::ReplayEvent& e) { out_ << ReplayLine(e) << "\n"; }
    void Comment(const std::string& text) { out_ << "# " << text << "\n"; }
    void EndFrame() { out_.flush(); }
    // A run that found nothing leaves nothing behind.
    void Discard() {
        out_.close();
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }

  private:
    std::filesystem::path file_;
    std::ofstream out_;
};

// Replay text a damaged or hand-edited file might hold: good lines, good lines broken in
// one place, and junk.
inline std::string MonkeyReplayText(MonkeyRandom& rng) {
    static const std::vector<std::string> verbs = {"down", "move", "up",   "tap",   "key",
                                                   "DOWN", "tapp", "",     "#",     "ｔａｐ",
                                                   "key ", "dow",  "up\t", "move\r"};
    static const std::vector<std::string> numbers = {
        "0",   "1.5",  "-1",      "375",   "750",        "750.0001", "1334",     "1335", "nan",
        "inf", "-inf", "1e308",   "1e999", "0x10",       "+3",       "3.",       ".5",   "1,5",
        "",    "abc",  "9999999", "-0",    "2147483648", "1e-320",   "0.0000001"};
    static const std::vector<std::string> words = {
        "BtnAttack", "BtnClose", "BtnGet", "space",    "escape", "ac back", "down", "up",
        "left",      "\xff\xfe", "\x01",   "\xe4\xbd", "键",     "a b c",   "#x",   "\t",
        "BtnSet",    "Canvas",   "9",      "10",       "-1",     "",        "   ",  "\r"};
    std::string line;
    switch (rng.Below(6)) {
        case 0:  // a good pointer line, maybe with one number broken
            line = rng.Pick(numbers) + " " + rng.Pick(verbs) + " " + rng.Pick(numbers) + " " +
                   rng.Pick(numbers);
            if (rng.Chance(0.5))
                line += " " + rng.Pick(numbers);
            break;
        case 1:  // a tap
            line = rng.Pick(numbers) + " tap " + rng.Pick(words);
            break;
        case 2:  // a key
            line = rng.Pick(numbers) + " key " + rng.Pick(words) + " " + rng.Pick(words);
            break;
        case 3: {  // bytes
            const std::size_t n = rng.Below(40);
            for (std::size_t i = 0; i < n; ++i)
                line += static_cast<char>(rng.Below(256));
            break;
        }
        case 4:  // a long line
            line = "1 tap " + std::string(rng.Below(2000), 'x');
            break;
        default:  // pieces in any order, comments and all
            for (std::size_t i = rng.Below(6); i > 0; --i)
                line += rng.Pick(i % 2 ? words : numbers) + (rng.Chance(0.8) ? " " : "");
            break;
    }
    if (rng.Chance(0.05))
        line = "\xEF\xBB\xBF" + line;  // a byte-order mark
    if (rng.Chance(0.1))
        line += "  # a comment";
    return line;
}

// The lines of replay text the parser must answer: those with something left once comments
// and blanks are gone. (Its rules: '#' starts a comment, lines end at '\n'.)
inline int MeaningfulReplayLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int count = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, std::min(end, text.find('#')));
        text.remove_prefix(std::min(end + 1, text.size()));
        for (const char c : line) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') {
                ++count;
                break;
            }
        }
    }
    return count;
}

// What is wrong with an event the parser accepted, or "" when it keeps the parser's promises.
inline std::string ParsedEventFault(const engine::ReplayEvent& e) {
    if (!std::isfinite(e.time) || e.time < 0)
        return "time " + ExactNumber(e.time);
    switch (e.kind) {
        case engine::ReplayKind::Down:
        case engine::ReplayKind::Move:
        case engine::ReplayKind::Up:
            // Off the canvas is allowed (a finger slides off the window), up to the format's reach.
            if (!(std::fabs(e.x) <= engine::kReplayMaxReach &&
                  std::fabs(e.y) <= engine::kReplayMaxReach))
                return "point " + ExactNumber(e.x) + " " + ExactNumber(e.y);
            if (e.finger < 0 || e.finger >= engine::kReplayMaxFingers)
                return "finger " + std::to_string(e.finger);
            return "";
        case engine::ReplayKind::Tap:
            return e.objectName.empty() ? "a tap without a name" : "";
        case engine::ReplayKind::Key:
            // Blanks may sit inside a name ("ac back"), never at its ends.
            return e.keyName.empty() || e.keyName.find_first_of("\r\v\f#") != std::string::npos ||
                           e.keyName.front() == ' ' || e.keyName.front() == '\t' ||
                           e.keyName.back() == ' ' || e.keyName.back() == '\t'
                       ? "key name \"" + e.keyName + "\""
                       : "";
    }
    return "unknown kind";
}
