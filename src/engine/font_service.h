#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render_device.h"

namespace engine {

// Measures and draws single lines of UTF-8 text. Fonts are named by their file under the
// assets folder ("Fonts/InkbrawlSC-Bold.otf"); sizes are in output pixels.
class FontService {
  public:
    virtual ~FontService() = default;

    // Width in pixels of one line of text at this pixel size (no wrapping).
    virtual float MeasureWidth(const std::string& font, int pixelSize, std::string_view text) = 0;
    // Distance from one baseline to the next at this pixel size.
    virtual float LineHeight(const std::string& font, int pixelSize) = 0;
    // The line drawn white on transparent (tint it with vertex colours); nullptr for an
    // empty text or an unreadable font (one log line per font).
    virtual std::shared_ptr<Texture> RenderLine(const std::string& font, int pixelSize,
                                                std::string_view text) = 0;
};

}  // namespace engine
