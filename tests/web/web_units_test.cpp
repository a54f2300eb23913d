// The page's own C++ that can be checked without a browser, compiled by Emscripten and run
// under Node (./test.sh web): the libc++ 13 stand-in for floating <charconv>, which the saves
// and every number on the screen go through, and the small rules of the web back ends.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <system_error>

#include "platform/web/web_browser.h"
#include "platform/web/web_haptics.h"
#include "platform/web/web_storage.h"

namespace {

// Both counters are shared by all the checks. They feed the summary line, and failed also decides
// the exit code.
int passed = 0;
int failed = 0;

// A failure is printed and counted but doesn't stop the run, so one run reports every broken
// check.
void Check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    std::cout << "FAILED: " << what << '\n';
}

// The format arguments pick the std::to_chars overload: none gives the shortest text that reads
// back to the same value, chars_format::fixed forbids an exponent, and a precision after it sets
// the number of decimals. An error becomes the word "error", which matches no expected text.
template <typename T, typename... Format>
std::string ToChars(T value, Format... format) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    if (result.ec != std::errc())
        return "error";
    // std::to_chars writes no terminating zero, so the end has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

// Expected texts are what libstdc++'s <charconv> (the desktop build's) writes.
void FloatsToText() {
    // One value with its text for each way of calling ToChars. The last column widens the float
    // first: 0.1f needs only "0.1" to be told from other floats, but as a double it needs
    // 0.10000000149011612.
    struct Case {
        float value;
        const char* shortest;
        const char* fixed;
        const char* fixed0;
        const char* asDouble;
    };
    // Without a format the shorter notation wins: 1e6 takes five characters as "1e+06" against
    // seven as "1000000", while 100 stays plain. Zero decimals round, so 1.5 gives "2" and
    // 99999.99 gives "100000", and negative zero keeps its sign throughout.
    const Case cases[] = {
        {0.1f, "0.1", "0.1", "0", "0.10000000149011612"},
        {100.f, "100", "100", "100", "100"},
        {1e6f, "1e+06", "1000000", "1000000", "1e+06"},
        {123456.f, "123456", "123456", "123456", "123456"},
        {0.0001f, "1e-04", "0.0001", "0", "9.999999747378752e-05"},
        {1.5f, "1.5", "1.5", "2", "1.5"},
        {-2.25f, "-2.25", "-2.25", "-2", "-2.25"},
        {3.14159265f, "3.1415927", "3.1415927", "3", "3.1415927410125732"},
        {1e-10f, "1e-10", "0.0000000001", "0", "1.000000013351432e-10"},
        {1e10f, "1e+10", "10000000000", "10000000000", "1e+10"},
        {0.f, "0", "0", "0", "0"},
        {-0.f, "-0", "-0", "-0", "-0"},
        {99999.99f, "99999.99", "99999.99", "100000", "99999.9921875"},
        {1e30f, "1e+30", "1000000015047466219876688855040", "1000000015047466219876688855040",
         "1.0000000150474662e+30"},
        {2.5e-5f, "2.5e-05", "0.000025", "0", "2.499999936844688e-05"},
        {std::numeric_limits<float>::denorm_min(), "1e-45",
         "0.000000000000000000000000000000000000000000001", "0", "1.401298464324817e-45"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("to_chars ") + c.shortest + ": ";
        Check(ToChars(c.value) == c.shortest, name + "shortest gave " + ToChars(c.value));
        Check(ToChars(c.value, std::chars_format::fixed) == c.fixed,
              name + "fixed gave " + ToChars(c.value, std::chars_format::fixed));
        Check(ToChars(c.value, std::chars_format::fixed, 0) == c.fixed0,
              name + "fixed 0 gave " + ToChars(c.value, std::chars_format::fixed, 0));
        Check(ToChars(static_cast<double>(c.value)) == c.asDouble,
              name + "as double gave " + ToChars(static_cast<double>(c.value)));
    }
    Check(ToChars(std::numeric_limits<float>::infinity()) == "inf", "to_chars inf");
    // Three characters can't hold "1234.5". The call bypasses ToChars, whose buffer is far larger
    // and which would hide the exact error code.
    char tiny[3];
    Check(std::to_chars(tiny, tiny + sizeof tiny, 1234.5f).ec == std::errc::value_too_large,
          "to_chars into too small a buffer");
}

void TextToNumbers() {
    struct Case {
        const char* text;
        bool ok;
        double value;  // when ok
        int used;      // characters read when ok
    };
    // Parsing stops at the first character that doesn't fit: "1e" has no exponent digits, so only
    // the 1 is used, and "0x10" reads as 0 up to the x. Leading spaces and a plus sign are
    // refused, and 1e400 is beyond the range of a double.
    const Case cases[] = {
        {"1.5", true, 1.5, 3}, {"-2.5e3", true, -2500, 6}, {".5", true, 0.5, 2},
        {"5.", true, 5, 2},    {"3.25xyz", true, 3.25, 4}, {"1e", true, 1, 1},
        {"0x10", true, 0, 1},  {"inf", true, INFINITY, 3}, {" 1", false, 0, 0},
        {"+1", false, 0, 0},   {"abc", false, 0, 0},       {"-", false, 0, 0},
        {"", false, 0, 0},     {"1e400", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        const std::string name = "from_chars \"" + text + "\": ";
        // No case expects -7, so finding it afterwards shows that a refused text left the variable
        // alone.
        double d = -7;
        const auto rd = std::from_chars(text.data(), text.data() + text.size(), d);
        float f = -7;
        const auto rf = std::from_chars(text.data(), text.data() + text.size(), f);
        if (c.ok) {
            Check(rd.ec == std::errc() && d == c.value && rd.ptr - text.data() == c.used,
                  name + "double");
            Check(rf.ec == std::errc() && f == static_cast<float>(c.value) &&
                      rf.ptr - text.data() == c.used,
                  name + "float");
        } else {
            Check(rd.ec != std::errc() && d == -7, name + "double refused, value kept");
            Check(rf.ec != std::errc() && f == -7, name + "float refused, value kept");
        }
    }
    // NaN is unequal even to itself, so it can't go through the == of the table. Starting from 0
    // makes a failed parse visible.
    double nan = 0;
    const std::string text = "nan";
    std::from_chars(text.data(), text.data() + text.size(), nan);
    Check(std::isnan(nan), "from_chars nan");
}

// The arguments are strength and length in seconds, the result is whole milliseconds, and 0 means
// no vibration.
void Vibrations() {
    // 0.03f lies slightly below 0.03, so the exact product is about 29.9999993, and it still has
    // to come out as 30.
    Check(engine::VibrationMilliseconds(1, 0.03f) == 30, "a 30 ms accent");
    Check(engine::VibrationMilliseconds(0.2f, 1.5f) == 1500, "strength is not length");
    Check(engine::VibrationMilliseconds(0, 1) == 0, "no strength, no vibration");
    Check(engine::VibrationMilliseconds(1, -1) == 0, "no length, no vibration");
    // Every ordering comparison with NaN is false, so a test for "zero or less" alone would not
    // catch it.
    Check(engine::VibrationMilliseconds(1, NAN) == 0, "not a number, no vibration");
    // 600 seconds would be 600000 ms; the result is capped at 5000.
    Check(engine::VibrationMilliseconds(1, 600) == 5000, "a bad length stops at 5 s");
}

// The second argument is the assets folder. A file address inside it becomes a path without the
// leading slash, and a file outside it gives an empty string.
void PageAddresses() {
    Check(engine::PageAddressFor("file:///assets/Pages/privacy_policy.html", "/assets") ==
              "assets/Pages/privacy_policy.html",
          "a game page is served beside the page");
    Check(engine::PageAddressFor("file:///assets/Pages/a%20b.html", "/assets") ==
              "assets/Pages/a%20b.html",
          "its encoding is kept");
    Check(engine::PageAddressFor("https://example.org/terms", "/assets") ==
              "https://example.org/terms",
          "a web address as it is");
    Check(engine::PageAddressFor("file:///data/prefs.json", "/assets").empty(), "no other file");
    // "/assetsX" begins with the same letters as "/assets", so the match has to end at a slash.
    Check(engine::PageAddressFor("file:///assetsX/a.html", "/assets").empty(),
          "not a folder that only starts like the assets");
}

// Changed() compares with what the watch last saw and then remembers the new state, so one change
// is reported once. The order of steps and calls below therefore matters.
void SaveWatch() {
    namespace fs = std::filesystem;
    const fs::path folder = "/tmp/inkbrawl-watch";
    // Files left by an earlier run would break the first check, which expects no save.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    engine::FileChangeWatch watch(file);
    Check(!watch.Changed(), "no file, no change");
    // The temporary stream closes at the end of this statement, so the content is complete before
    // the rename puts it in place.
    std::ofstream(folder / "new") << "{\"coin\": 1}";
    fs::rename(folder / "new", file);
    Check(watch.Changed(), "a save appeared");
    Check(!watch.Changed(), "and was seen");
    // The new text is exactly as long as the old one, so file size alone can't reveal this change.
    std::ofstream(folder / "new") << "{\"coin\": 2}";
    fs::rename(folder / "new", file);
    Check(watch.Changed(), "a save renamed over the old one");
    fs::remove(file);
    Check(watch.Changed(), "the save went");

    // A folder: any of its files.
    engine::FileChangeWatch all(folder);
    // prefs.json was removed and "new" was renamed away, so this watch starts on an empty folder.
    Check(!all.Changed(), "nothing written yet");
    std::ofstream(folder / "new") << "[]";
    fs::rename(folder / "new", folder / "sketchbook.json");
    Check(all.Changed(), "a file beside the save appeared");
    Check(!all.Changed(), "and was seen");
    std::ofstream(folder / "new") << "[1]";
    fs::rename(folder / "new", folder / "sketchbook.json");
    Check(all.Changed(), "and was replaced");
    fs::create_directories(folder / "inner");
    std::ofstream(folder / "inner" / "x") << "x";
    Check(all.Changed(), "a file in a folder inside it");
    // A watch may be made on a path that doesn't exist, and it then reports no change.
    engine::FileChangeWatch none(folder / "missing");
    Check(!none.Changed(), "no folder, no change");
}

}  // namespace

int main() {
    FloatsToText();
    TextToNumbers();
    Vibrations();
    PageAddresses();
    SaveWatch();
    std::cout << "units: " << passed << " passed, " << failed << " failed\n";
    // A nonzero exit code tells the calling script that at least one check failed.
    return failed == 0 ? 0 : 1;
}
