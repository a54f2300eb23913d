/*
 * Finds what stays visible of each draw by walking from the last draw to the first and cutting
 * later draws' opaque covers out of its bounds. The parts share one list, into which each draw
 * keeps a range.
 */
#include "platform/sdl/draw_culling.h"

namespace engine {

void SubtractBox(const PixelBox& a, const PixelBox& b, std::vector<PixelBox>& out) {
    const PixelBox m = a.Intersect(b);
    if (m.empty()) {
        out.push_back(a);
        return;
    }
    // Strips above and below take the full width, side ones only m's rows, so none overlap:
    // 0,0-10,10 without 2,3-5,6 leaves 0,0-10,3, 0,6-10,10, 0,3-2,6 and 5,3-10,6.
    if (a.y0 < m.y0)
        out.push_back({a.x0, a.y0, a.x1, m.y0});
    if (m.y1 < a.y1)
        out.push_back({a.x0, m.y1, a.x1, a.y1});
    if (a.x0 < m.x0)
        out.push_back({a.x0, m.y0, m.x0, m.y1});
    if (m.x1 < a.x1)
        out.push_back({m.x1, m.y0, a.x1, m.y1});
}

void VisibleParts::Find(std::span<const CullEntry> entries, std::size_t mostParts) {
    boxes_.clear();
    ranges_.assign(entries.size(), Range{});
    covers_.clear();
    for (std::size_t i = entries.size(); i-- > 0;) {
        const CullEntry& e = entries[i];
        if (e.bounds.empty())
            continue;
        left_.assign(1, e.bounds);
        // The nearest covers first: they are the likeliest to hide it.
        for (auto c = covers_.rbegin(); c != covers_.rend() && !left_.empty(); ++c) {
            next_.clear();
            for (const PixelBox& b : left_)
                SubtractBox(b, *c, next_);
            // Leaves before the swap, so left_ keeps the parts from before this cut.
            if (next_.size() > mostParts)
                break;
            left_.swap(next_);
        }
        ranges_[i] = {boxes_.size(), left_.size()};
        boxes_.insert(boxes_.end(), left_.begin(), left_.end());
        if (!left_.empty() && !e.cover.empty())
            covers_.push_back(e.cover);
    }
}

}  // namespace engine
