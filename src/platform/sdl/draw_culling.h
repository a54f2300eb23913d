#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/sdl/pixel_box.h"

namespace engine {

// One draw of a frame as the culling sees it: the pixels it may change, and those it surely
// paints over with opaque colour (empty when none).
struct CullEntry {
    PixelBox bounds;
    PixelBox cover;
};

// What `a` keeps outside `b`: up to four boxes, appended to `out`.
void SubtractBox(const PixelBox& a, const PixelBox& b, std::vector<PixelBox>& out);

// The parts of each draw's bounds that no later draw paints over, found for a frame's draws
// and kept until the next frame's (so that finding them allocates nothing once the frames
// settle). A draw is cut into at most `mostParts` boxes: past that the covers left are not
// taken out of it (it draws more than it must, never less).
class VisibleParts {
  public:
    void Find(std::span<const CullEntry> entries, std::size_t mostParts);
    // The draws found for.
    std::size_t size() const { return ranges_.size(); }
    // Draw i's parts; none for a draw that is hidden.
    std::span<const PixelBox> Of(std::size_t i) const {
        const Range& r = ranges_[i];
        return std::span<const PixelBox>(boxes_).subspan(r.first, r.count);
    }

  private:
    struct Range {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    std::vector<PixelBox> boxes_;
    std::vector<Range> ranges_;
    std::vector<PixelBox> covers_;
    std::vector<PixelBox> left_;
    std::vector<PixelBox> next_;
};

}  // namespace engine
