/*
 * Turns a window rectangle into a small JSON object and back, and guards the file that holds it.
 * The constructor reads the file once and leaves two facts for later: the place it held, if any,
 * and whether the file may be overwritten. Save relies on both, so it can skip a write that would
 * change nothing and refuse one that would destroy content not kept elsewhere.
 */
#include "platform/sdl/window_state_file.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Far beyond any desktop of screens, near enough to keep the arithmetic of placing in range.
constexpr int kFarthest = 1 << 20;

// Bounds are inclusive, from `least` to kFarthest. A number written with a fraction, such as 3.0,
// is refused because JSON parsing stores it as floating point.
std::optional<int> Field(const json& doc, const char* key, int least, std::string& why) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) {
        why = std::string("no whole number \"") + key + "\"";
        return std::nullopt;
    }
    // Checked while still unsigned, since 18446744073709551615 read as a signed 64-bit value would
    // become -1 and pass as an x. It becomes 1048577 instead, one past the limit.
    const bool huge = it->is_number_unsigned() && it->get<std::uint64_t>() > kFarthest;
    const auto v = huge ? std::int64_t{kFarthest} + 1 : it->get<std::int64_t>();
    if (v < least || v > kFarthest) {
        why = std::string("\"") + key + "\" is out of range";
        return std::nullopt;
    }
    return static_cast<int>(v);
}

}  // namespace

std::optional<WindowRect> ParseWindowState(const std::string& bytes, std::string& why) {
    const json doc = json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    // All four are read before the check, so with several bad fields `why` names the last one.
    const auto x = Field(doc, "x", -kFarthest, why);
    const auto y = Field(doc, "y", -kFarthest, why);
    const auto w = Field(doc, "w", 1, why);
    const auto h = Field(doc, "h", 1, why);
    if (!x || !y || !w || !h)
        return std::nullopt;
    return WindowRect{*x, *y, *w, *h};
}

std::string WindowStateJson(const WindowRect& place) {
    return json{{"x", place.x}, {"y", place.y}, {"w", place.w}, {"h", place.h}}.dump() + "\n";
}

WindowStateFile::WindowStateFile(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Left by a run that was killed while it saved the place.
    RemoveTemporariesOfEndedRuns(folder_, kFileName);
    const FileRead r = ReadFileUpTo(folder_ / kFileName, kMaxFileBytes);
    switch (r.outcome) {
        case FileRead::Outcome::Missing:
            return;
        case FileRead::Outcome::Read:
            Take(r.bytes);
            return;
        case FileRead::Outcome::TooLarge:
            Damaged("is too large");
            return;
        case FileRead::Outcome::Failed:
            writable_ = false;
            Log::Warning("window: cannot read " + (folder_ / kFileName).string() + " (" + r.reason +
                         "); the window opens in its first place and the file stays as it is");
            return;
    }
}

void WindowStateFile::Take(const std::string& bytes) {
    std::string why;
    remembered_ = ParseWindowState(bytes, why);
    if (!remembered_)
        Damaged("is damaged (" + why + ")");
}

// remembered_ is empty here, so the next Save cannot match it and will replace the file; that is
// allowed only once the copy aside has succeeded.
void WindowStateFile::Damaged(const std::string& what) {
    const AsideCopy aside = KeepCopyAside(folder_, kFileName, "damaged");
    writable_ = aside.error.empty();
    Log::Warning("window: " + (folder_ / kFileName).string() + " " + what +
                 "; the window opens in its first place; " +
                 (writable_
                      ? "the file is kept as " + aside.name
                      : "it cannot be kept aside (" + aside.error + "), so it stays as it is"));
}

bool WindowStateFile::Save(const WindowRect& place) {
    if (!writable_)
        return false;
    if (remembered_ == place)
        return true;
    const FileOutcome outcome = WriteFileAtomically(folder_, kFileName, WindowStateJson(place));
    if (!outcome.ok()) {
        Log::Warning("window: cannot save " + (folder_ / kFileName).string() + ": " +
                     outcome.error);
        return false;
    }
    // Updated only after a successful write, so the same place is tried again after a failure.
    remembered_ = place;
    return true;
}

}  // namespace engine
