/*
 * Turns the command line into Options, or into an error text about the first problem met. One
 * table drives it all: a row gives the name to look up, the words that tell how many values
 * follow, the help for the usage text and the function that checks and stores the values.
 * ParseOptions walks the arguments from left to right and stops at the first bad one; clashes
 * between options are looked for only after all of them have been read.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>

namespace app {
namespace {

// A headless run is at most a week of game time: anything longer is a typing slip (or
// "inf"), and would run for good.
constexpr double kMaxRunSeconds = 7 * 24 * 3600;
// 604800 seconds at 60 frames each make 36288000 frames, which fits an int.
constexpr int kMaxRunFrames = static_cast<int>(kMaxRunSeconds * 60);
constexpr int kMaxAutoplayLevels = 1000000;
// A screenshot side beyond this is a typing slip; it would hold gigabytes.
constexpr int kMaxScreenshotSide = 8192;
constexpr int kMaxDisplayHz = 1000;

// The whole text must be the number: "12x" stops at the x and fails, and so do an empty text, a
// leading space or plus sign, and a value too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc{} && result.ptr == end;
}

// Both bounds are allowed values. `out` is written only on success, so a rejected text leaves the
// earlier setting alone.
bool WholeIn(const std::string& text, int low, int high, int& out) {
    int n = 0;
    if (!ParseNumber(text, n) || n < low || n > high)
        return false;
    out = n;
    return true;
}

bool NotEmpty(const std::string& text, std::string& out) {
    if (text.empty())
        return false;
    out = text;
    return true;
}

// "1200x600": a width and a height, each from 1 to kMaxScreenshotSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "1x2x3" leaves "2x3" as the height, which is no whole number and
    // fails.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // Held in locals until both sides pass, so a bad height can't leave a new width behind.
    int w = 0;
    int h = 0;
    if (!WholeIn(text.substr(0, x), 1, kMaxScreenshotSide, w) ||
        !WholeIn(text.substr(x + 1), 1, kMaxScreenshotSide, h))
        return false;
    width = w;
    height = h;
    return true;
}

using Values = std::span<const std::string>;

// One option: its name, the words its values stand for in the usage text (as many values as
// words; none for a switch), what it does, and how its values set the options (false for a
// bad value).
struct OptionRow {
    std::string_view name;
    std::string_view values;
    std::string_view help;
    // A plain function pointer: the lambdas in the table can't capture anything and reach the
    // options only through `o`.
    bool (*set)(Options& o, Values v);
};

// The usage text lists the rows in this order, so "-h", whose help reads "the same", has to stay
// right below "--help".
const OptionRow kRows[] = {
    {"--headless", "", "run without a window, 1/60 s per frame",
     [](Options& o, Values) { return o.headless = true; }},
    {"--frames", "N", "stop after N frames (up to a week of game time)",
     [](Options& o, Values v) {
         int n = 0;
         // The comma expression stores the number and then yields true, so the assignment happens
         // only once the range check has passed.
         return WholeIn(v[0], 1, kMaxRunFrames, n) && (o.frames = n, true);
     }},
    {"--seconds", "S", "stop after S game seconds (up to a week)",
     [](Options& o, Values v) {
         double s = 0;
         // The number parser accepts "inf" and "nan" as doubles, hence the test for a finite
         // value.
         const bool sane = ParseNumber(v[0], s) && std::isfinite(s) && s > 0 && s <= kMaxRunSeconds;
         return sane && (o.seconds = s, true);
     }},
    {"--seed", "N", "seed the random source (replays exactly)",
     [](Options& o, Values v) {
         std::uint64_t s = 0;
         // Parsed as unsigned, so a minus sign is refused; 0 is a valid seed.
         return ParseNumber(v[0], s) && (o.seed = s, true);
     }},
    {"--data-dir", "DIR", "keep prefs.json in DIR",
     [](Options& o, Values v) { return NotEmpty(v[0], o.dataDir); }},
    {"--platform", "NAME", "NoAD (default), GooglePlay, AppStore or HMS",
     [](Options& o, Values v) { return PlatformNamed(v[0]) && (o.platform = v[0], true); }},
    {"--sdk-answer", "success|fail", "how the desktop SDK simulation answers",
     [](Options& o, Values v) {
         if (v[0] != "success" && v[0] != "fail")
             return false;
         o.sdkAnswerSuccess = v[0] == "success";
         return true;
     }},
    {"--test-features", "", "turn on the test switch (IsPld)",
     [](Options& o, Values) { return o.testFeatures = true; }},
    {"--replay", "FILE", "play timed input events from FILE",
     [](Options& o, Values v) { return NotEmpty(v[0], o.replay); }},
    {"--autoplay", "N", "a bot plays N levels, then the run ends (headless)",
     [](Options& o, Values v) { return WholeIn(v[0], 1, kMaxAutoplayLevels, o.autoplay); }},
    {"--language", "NAME", "English, Chinese(Simplified) or Chinese(Traditional)",
     [](Options& o, Values v) {
         const bool known =
             v[0] == "English" || v[0] == "Chinese(Simplified)" || v[0] == "Chinese(Traditional)";
         return known && (o.language = v[0], true);
     }},
    {"--screenshot", "FILE.png", "draw offscreen at 750 x 1334 and write the last frame",
     [](Options& o, Values v) { return NotEmpty(v[0], o.screenshot); }},
    {"--screenshot-every", "N DIR", "also write every Nth frame as DIR/frame_000123.png",
     [](Options& o, Values v) {
         return WholeIn(v[0], 1, kMaxRunFrames, o.screenshotEvery) &&
                NotEmpty(v[1], o.screenshotDir);
     }},
    {"--screenshot-size", "WxH", "draw the pictures W x H, the game letterboxed inside",
     [](Options& o, Values v) {
         // The flag lets Conflicts tell a size that was asked for from the default one.
         return ParseSize(v[0], o.screenshotWidth, o.screenshotHeight) &&
                (o.screenshotSizeGiven = true);
     }},
    {"--display-hz", "N", "present frames as an N Hz display would (1..1000), headless",
     [](Options& o, Values v) {
         int hz = 0;
         return WholeIn(v[0], 1, kMaxDisplayHz, hz) && (o.displayHz = hz, true);
     }},
    {"--dump-state", "FILE", "write the game state as JSON at exit",
     [](Options& o, Values v) { return NotEmpty(v[0], o.dumpState); }},
    {"--dump-outlines", "FILE", "write the outline table as JSON and exit",
     [](Options& o, Values v) { return NotEmpty(v[0], o.dumpOutlines); }},
    {"--help", "", "show this text", [](Options& o, Values) { return o.help = true; }},
    {"-h", "", "the same", [](Options& o, Values) { return o.help = true; }},
};

const OptionRow* RowNamed(std::string_view name) {
    for (const OptionRow& row : kRows) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

// Counts the spaces between words, plus one: "N DIR" takes 2 values, while "success|fail" has no
// space and takes 1. The words in a row must therefore be separated by exactly one space.
std::size_t ValueCount(const OptionRow& row) {
    if (row.values.empty())
        return 0;
    std::size_t words = 1;
    for (const char c : row.values)
        words += c == ' ' ? 1 : 0;
    return words;
}

// A value is never another option: `--dump-state --headless` lacks its file, it does not
// name one "--headless".
bool LooksLikeOption(const std::string& text) {
    // The table lookup catches "-h", which has a single dash. A text such as "-5" is let through,
    // and the option's own check judges it.
    return text.starts_with("--") || RowNamed(text) != nullptr;
}

// Options that cannot run together; empty when none clash.
std::string Conflicts(const Options& o) {
    // Needs the finished options, since either half of a pair may come first on the command line.
    // Only the first clash found is reported.
    if (o.autoplay > 0 && (o.frames || o.seconds))
        return "--autoplay runs until its levels have ended: it takes no --frames or --seconds";
    if (o.autoplay > 0 && !o.replay.empty())
        return "--autoplay and --replay both play the game: choose one";
    if (o.displayHz && o.autoplay > 0)
        return "--autoplay steps one frame at a time: it takes no --display-hz";
    if (o.screenshotSizeGiven && !o.wantsScreenshots())
        return "--screenshot-size sizes screenshots: give --screenshot or --screenshot-every too";
    return {};
}

}  // namespace

// Names must match exactly, including case. The --platform option uses this to refuse unknown
// names, and the game session to turn the stored name into a value.
std::optional<Platform> PlatformNamed(const std::string& name) {
    if (name == "NoAD")
        return Platform::NoAD;
    if (name == "GooglePlay")
        return Platform::GooglePlay;
    if (name == "AppStore")
        return Platform::AppStore;
    if (name == "HMS")
        return Platform::HMS;
    return std::nullopt;
}

std::string UsageText() {
    constexpr std::size_t kHelpColumn = 26;
    std::string text = "usage: inkbrawl [options]\n";
    for (const OptionRow& row : kRows) {
        std::string line = "  " + std::string(row.name);
        if (!row.values.empty())
            line += " " + std::string(row.values);
        // Pads the label to the help column, but always leaves two spaces: "  --frames N" grows
        // from 12 to 26 characters, while "  --sdk-answer success|fail" is already 27 long and
        // becomes 29.
        line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
        text += line + std::string(row.help) + "\n";
    }
    return text;
}

// An empty error means success. After an error the options hold whatever was set before it, so
// check the error first. A repeated option overwrites its earlier value.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const OptionRow* row = RowNamed(name);
        if (!row) {
            r.error = "unknown option: " + name;
            return r;
        }
        const std::size_t count = ValueCount(*row);
        const std::string needs = "option " + name + " needs " + std::string(row->values);
        // i is below args.size() here, so the unsigned subtraction can't wrap. This check also
        // keeps the span below inside the arguments.
        if (args.size() - i - 1 < count) {
            r.error = needs;
            return r;
        }
        const Values values(args.data() + i + 1, count);
        for (const std::string& value : values) {
            if (LooksLikeOption(value)) {
                r.error = needs + ", not the option " + value;
                return r;
            }
        }
        if (!row->set(r.options, values)) {
            std::string given;
            for (const std::string& value : values)
                given += " " + value;
            r.error = "bad value for " + name + ":" + given;
            return r;
        }
        // Skips the values just used; the loop's own ++i skips the name. After "--screenshot-every
        // 5 out" at index 0, the next option is read at index 3.
        i += count;
    }
    r.error = Conflicts(r.options);
    return r;
}

}  // namespace app
