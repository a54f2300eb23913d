#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/safe_file.h"
#include "platform/sdl/window_placement.h"

namespace engine {

// The window's last place, kept in `<folder>/window.json` apart from the save: the save's
// format is the game's, this one is the desktop's. Written atomically, like the save.
//
// It is not player data, yet a file that is not understood is still kept aside as
// `window.json.damaged-<n>` before a new one is written, as everything in the data folder
// is; one that cannot be read at all (no permission) is left alone for the run.
class WindowStateFile {
  public:
    static constexpr const char* kFileName = "window.json";
    // Four numbers; anything longer is not ours.
    static constexpr std::uintmax_t kMaxFileBytes = 4096;

    // Reads the file now (one log line when it is not usable).
    explicit WindowStateFile(std::filesystem::path folder);

    // The place stored; nullopt when there is none or it is not usable.
    const std::optional<WindowRect>& remembered() const { return remembered_; }
    // Stores `place` (nothing is written when it is what the file holds). False, with a log
    // line, when it could not be written or the file is being left alone.
    bool Save(const WindowRect& place);

  private:
    void Take(const std::string& bytes);
    void Damaged(const std::string& what);

    std::filesystem::path folder_;
    std::optional<WindowRect> remembered_;
    bool writable_ = true;
};

// The place a file's bytes hold; nullopt with the reason in `why` when they hold none.
std::optional<WindowRect> ParseWindowState(const std::string& bytes, std::string& why);
std::string WindowStateJson(const WindowRect& place);

}  // namespace engine
