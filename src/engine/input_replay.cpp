/*
 * Turns replay text into timed events and hands them out as game time advances. ParseReplayFile
 * reads the file within a size limit and passes its bytes to ParseReplay, which strips comments,
 * lets ParseLine judge each line and sorts what survives. The line parsers eat a string_view word
 * by word through NextWord and return either an event or a message, so a bad line costs only
 * itself. ReplayCursor then walks the sorted list with an index that only moves forward.
 */
#include "engine/input_replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <variant>

#include "engine/log.h"
#include "engine/safe_file.h"

namespace engine {
namespace {

constexpr std::uintmax_t kMaxReplayBytes = 16u << 20;
// Game time summed from frame times drifts by a few ulps; an event at 1 s must still
// come due at frame 60 of 1/60 s.
constexpr double kTimeSlack = 1e-9;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits off the first word of `rest`.
std::string_view NextWord(std::string_view& rest) {
    // Both ends of `rest` are trimmed, so after the last word it is empty; callers rely on that to
    // see whether more text follows. With nothing left the word is empty, which Number refuses.
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end]))
        ++end;
    const std::string_view word = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return word;
}

template <typename T>
std::optional<T> Number(std::string_view word) {
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be the number: "12px" stops early and is refused, as is a value out of
    // T's range.
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan"; a NaN would pass the callers' range tests, since
        // each comparison with it is false.
        if (!std::isfinite(value))
            return std::nullopt;
    }
    return value;
}

using LineResult = std::variant<ReplayEvent, std::string>;  // the event or what is wrong

LineResult ParsePointer(ReplayEvent event, std::string_view rest) {
    const auto x = Number<float>(NextWord(rest));
    const auto y = Number<float>(NextWord(rest));
    if (!x || !y)
        return "expected <x> <y> after the pointer event";
    // A finger may slide off the canvas, even off the window: the game must cope, so a replay
    // may say so. Only points no screen could have are refused.
    if (std::fabs(*x) > kReplayMaxReach || std::fabs(*y) > kReplayMaxReach)
        return "point more than 100000 px from the canvas";
    event.x = *x;
    event.y = *y;
    if (!rest.empty()) {
        const auto finger = Number<int>(NextWord(rest));
        if (!finger || *finger < 0 || *finger >= kReplayMaxFingers) {
            return "finger must be a whole number from 0 to 9";
        }
        event.finger = *finger;
    }
    if (!rest.empty())
        return "unexpected text after the event";
    return event;
}

LineResult ParseLine(std::string_view line) {
    std::string_view rest = line;
    ReplayEvent event;
    const auto time = Number<double>(NextWord(rest));
    if (!time || *time < 0)
        return "expected a time in seconds (0 or more)";
    event.time = *time;

    const std::string_view verb = NextWord(rest);
    if (verb == "down" || verb == "move" || verb == "up") {
        event.kind = verb == "down" ? ReplayKind::Down
                                    : (verb == "move" ? ReplayKind::Move : ReplayKind::Up);
        return ParsePointer(event, rest);
    }
    if (verb == "tap") {
        if (rest.empty())
            return "tap needs an object name";
        event.kind = ReplayKind::Tap;
        event.objectName = std::string(rest);
        return event;
    }
    if (verb == "key") {
        event.kind = ReplayKind::Key;
        // Key names may hold blanks ("ac back", the phone's back key): the side is the last word.
        const std::size_t lastBlank = rest.find_last_of(" \t");
        // For "ac back down" the last blank stands before "down": the side is "down" and the name
        // "ac back". A lone word leaves the name empty and is refused below.
        const std::string_view side =
            lastBlank == std::string_view::npos ? rest : rest.substr(lastBlank + 1);
        std::string_view name =
            lastBlank == std::string_view::npos ? std::string_view{} : rest.substr(0, lastBlank);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.remove_suffix(1);
        event.keyName = std::string(name);
        if (event.keyName.empty() || (side != "down" && side != "up"))
            return "expected key <name> down|up";
        event.keyDown = side == "down";
        return event;
    }
    return "unknown event \"" + std::string(verb.substr(0, 20)) + "\"";
}

}  // namespace

std::vector<ReplayEvent> ParseReplay(std::string_view text, std::string_view sourceName) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);  // a byte-order mark
    std::vector<ReplayEvent> events;
    int lineNumber = 0;
    while (!text.empty()) {
        // find gives npos when the last line has no break; the two min calls then take the rest of
        // the text and leave it empty, which ends the loop.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        // The comment is cut before the line is parsed, so a tap or key name cannot contain `#`.
        // Blank and comment lines have already been counted, which keeps the logged line numbers
        // true to the file.
        const std::string_view line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        LineResult result = ParseLine(line);
        if (auto* event = std::get_if<ReplayEvent>(&result)) {
            events.push_back(std::move(*event));
        } else {
            Log::Line("replay " + std::string(sourceName) + ":" + std::to_string(lineNumber) +
                      ": " + std::get<std::string>(result) + ", skipped: " + Log::Printable(line));
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.time < b.time; });
    return events;
}

std::optional<std::vector<ReplayEvent>> ParseReplayFile(const std::string& path) {
    const FileRead read = ReadFileUpTo(path, kMaxReplayBytes);
    if (read.outcome != FileRead::Outcome::Read) {
        const std::string why = read.outcome == FileRead::Outcome::TooLarge
                                    ? "larger than " + std::to_string(kMaxReplayBytes) + " bytes"
                                    : read.reason;
        Log::Error("replay: cannot read " + path + ": " + why);
        // Nullopt tells an unreadable file from a readable one without events, which gives an
        // empty list.
        return std::nullopt;
    }
    return ParseReplay(read.bytes, path);
}

ReplayCursor::ReplayCursor(std::vector<ReplayEvent> events) : events_(std::move(events)) {
    // Due stops at the first event still in the future, so an unsorted list would hold back due
    // events behind it. The stable sort keeps events of equal time in the order given.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.time < b.time; });
}

std::vector<ReplayEvent> ReplayCursor::Due(double now) {
    std::vector<ReplayEvent> due;
    // With now at 0.9999999999 the sum is about 1.0000000009, so an event at 1 s is due. A long
    // frame can return several events at once.
    while (next_ < events_.size() && events_[next_].time <= now + kTimeSlack)
        due.push_back(events_[next_++]);
    return due;
}

}  // namespace engine
