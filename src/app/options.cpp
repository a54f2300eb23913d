#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {
namespace {

// A headless run is at most a week of game time: anything longer is a typing slip (or
// "inf"), and would run for good.
constexpr double kMaxRunSeconds = 7 * 24 * 3600;
constexpr int kMaxRunFrames = static_cast<int>(kMaxRunSeconds * 60);
constexpr int kMaxAutoplayLevels = 1000000;
// A screenshot side beyond this is a typing slip; it would hold gigabytes.
constexpr int kMaxScreenshotSide = 8192;

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc{} && result.ptr == end;
}

// "1200x600": a width and a height, each from 1 to kMaxScreenshotSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > kMaxScreenshotSide || h > kMaxScreenshotSide)
        return false;
    width = w;
    height = h;
    return true;
}

// Options that cannot run together; empty when none clash.
std::string Conflicts(const Options& o) {
    if (o.autoplay > 0 && (o.frames || o.seconds))
        return "--autoplay runs until its levels have ended: it takes no --frames or --seconds";
    if (o.autoplay > 0 && !o.replay.empty())
        return "--autoplay and --replay both play the game: choose one";
    if (o.screenshotSizeGiven && !o.wantsScreenshots())
        return "--screenshot-size sizes screenshots: give --screenshot or --screenshot-every too";
    return {};
}

}  // namespace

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
    return "usage: inkbrawl [options]\n"
           "  --headless              run without a window, 1/60 s per frame\n"
           "  --frames N | --seconds S  stop after N frames or S game seconds (up to a week)\n"
           "  --seed N                seed the random source (replays exactly)\n"
           "  --data-dir DIR          keep prefs.json in DIR\n"
           "  --platform NAME         NoAD (default), GooglePlay, AppStore or HMS\n"
           "  --sdk-answer success|fail  how the desktop SDK simulation answers\n"
           "  --test-features         turn on the test switch (IsPld)\n"
           "  --replay FILE           play timed input events from FILE\n"
           "  --autoplay N            a bot plays N levels, then the run ends (headless)\n"
           "  --language NAME         English, Chinese(Simplified) or Chinese(Traditional)\n"
           "  --screenshot FILE.png   draw offscreen at 750 x 1334 and write the last frame\n"
           "  --screenshot-every N DIR  also write every Nth frame as DIR/frame_000123.png\n"
           "  --screenshot-size WxH   draw the pictures W x H, the game letterboxed inside\n"
           "  --dump-state FILE       write the game state as JSON at exit\n"
           "  --dump-outlines FILE    write the outline table as JSON and exit\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    std::map<std::string, std::function<bool()>> flags = {
        {"--headless", [&] { return o.headless = true; }},
        {"--test-features", [&] { return o.testFeatures = true; }},
        {"--help", [&] { return o.help = true; }},
        {"-h", [&] { return o.help = true; }},
    };
    std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--frames",
         [&](const std::string& v) {
             int n = 0;
             return ParseNumber(v, n) && n >= 1 && n <= kMaxRunFrames && (o.frames = n, true);
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             const bool sane =
                 ParseNumber(v, s) && std::isfinite(s) && s > 0 && s <= kMaxRunSeconds;
             return sane && (o.seconds = s, true);
         }},
        {"--seed",
         [&](const std::string& v) {
             std::uint64_t s = 0;
             return ParseNumber(v, s) && (o.seed = s, true);
         }},
        {"--data-dir", [&](const std::string& v) { return !v.empty() && (o.dataDir = v, true); }},
        {"--platform",
         [&](const std::string& v) { return PlatformNamed(v) && (o.platform = v, true); }},
        {"--sdk-answer",
         [&](const std::string& v) {
             if (v != "success" && v != "fail")
                 return false;
             o.sdkAnswerSuccess = v == "success";
             return true;
         }},
        {"--dump-state",
         [&](const std::string& v) { return !v.empty() && (o.dumpState = v, true); }},
        {"--dump-outlines",
         [&](const std::string& v) { return !v.empty() && (o.dumpOutlines = v, true); }},
        {"--replay", [&](const std::string& v) { return !v.empty() && (o.replay = v, true); }},
        {"--autoplay",
         [&](const std::string& v) {
             int n = 0;
             return ParseNumber(v, n) && n >= 1 && n <= kMaxAutoplayLevels &&
                    (o.autoplay = n, true);
         }},
        {"--language",
         [&](const std::string& v) {
             const bool known =
                 v == "English" || v == "Chinese(Simplified)" || v == "Chinese(Traditional)";
             return known && (o.language = v, true);
         }},
        {"--screenshot",
         [&](const std::string& v) { return !v.empty() && (o.screenshot = v, true); }},
        {"--screenshot-size",
         [&](const std::string& v) {
             return ParseSize(v, o.screenshotWidth, o.screenshotHeight) &&
                    (o.screenshotSizeGiven = true);
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            f->second();
            continue;
        }
        if (a == "--screenshot-every") {
            // The one option with two values: a frame interval and a folder.
            if (i + 2 >= args.size()) {
                r.error = "option " + a + " needs a frame count and a folder";
                return r;
            }
            int every = 0;
            const std::string& n = args[i + 1];
            const std::string& dir = args[i + 2];
            if (!ParseNumber(n, every) || every < 1 || dir.empty()) {
                r.error = "bad value for " + a + ": " + n + " " + dir;
                return r;
            }
            o.screenshotEvery = every;
            o.screenshotDir = dir;
            i += 2;
            continue;
        }
        auto v = valued.find(a);
        if (v == valued.end()) {
            r.error = "unknown option: " + a;
            return r;
        }
        if (i + 1 >= args.size()) {
            r.error = "option " + a + " needs a value";
            return r;
        }
        const std::string& value = args[++i];
        if (!v->second(value)) {
            r.error = "bad value for " + a + ": " + value;
            return r;
        }
    }
    r.error = Conflicts(o);
    return r;
}

}  // namespace app
