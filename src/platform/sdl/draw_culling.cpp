#include "platform/sdl/draw_culling.h"

#include <algorithm>

namespace engine {

PixelBox PixelBox::Intersect(const PixelBox& b) const {
    return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
}

void SubtractBox(const PixelBox& a, const PixelBox& b, std::vector<PixelBox>& out) {
    const PixelBox m = a.Intersect(b);
    if (m.empty()) {
        out.push_back(a);
        return;
    }
    if (a.y0 < m.y0)
        out.push_back({a.x0, a.y0, a.x1, m.y0});
    if (m.y1 < a.y1)
        out.push_back({a.x0, m.y1, a.x1, a.y1});
    if (a.x0 < m.x0)
        out.push_back({a.x0, m.y0, m.x0, m.y1});
    if (m.x1 < a.x1)
        out.push_back({m.x1, m.y0, a.x1, m.y1});
}

std::vector<std::vector<PixelBox>> VisibleParts(std::span<const CullEntry> entries,
                                                std::size_t mostParts) {
    std::vector<std::vector<PixelBox>> parts(entries.size());
    std::vector<PixelBox> covers;
    std::vector<PixelBox> next;
    for (std::size_t i = entries.size(); i-- > 0;) {
        const CullEntry& e = entries[i];
        if (e.bounds.empty())
            continue;
        std::vector<PixelBox>& left = parts[i];
        left.push_back(e.bounds);
        // The nearest covers first: they are the likeliest to hide it.
        for (auto c = covers.rbegin(); c != covers.rend() && !left.empty(); ++c) {
            next.clear();
            for (const PixelBox& b : left)
                SubtractBox(b, *c, next);
            if (next.size() > mostParts)
                break;
            left.swap(next);
        }
        if (!left.empty() && !e.cover.empty())
            covers.push_back(e.cover);
    }
    return parts;
}

}  // namespace engine
