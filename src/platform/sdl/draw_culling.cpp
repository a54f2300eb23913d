#include "platform/sdl/draw_culling.h"

#include <algorithm>

namespace engine {

PixelBox PixelBox::Intersect(const PixelBox& b) const {
    return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
}

std::vector<bool> VisibleEntries(std::span<const CullEntry> entries) {
    std::vector<bool> visible(entries.size(), false);
    std::vector<PixelBox> covers;
    // From the top of the picture down: what is drawn later hides what was drawn before.
    for (std::size_t i = entries.size(); i-- > 0;) {
        const CullEntry& e = entries[i];
        if (e.bounds.empty())
            continue;
        const bool hidden = std::any_of(covers.begin(), covers.end(),
                                        [&](const PixelBox& c) { return c.Contains(e.bounds); });
        if (hidden)
            continue;
        visible[i] = true;
        if (!e.cover.empty())
            covers.push_back(e.cover);
    }
    return visible;
}

}  // namespace engine
