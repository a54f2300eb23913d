/*
 * Draws a sprite or a flat colour into the object's rectangle. Paint chooses the way: a sliced
 * sprite with borders goes to PaintSliced, which cuts both axes at the borders, and anything else
 * becomes one quad, fitted and cropped as asked. Positions are in local units with y up, while
 * texture coordinates are fractions of the texture with y down, so each is worked out on its own
 * and then paired by corner.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

// Units per sprite pixel: a sprite at 100 pixels per unit maps one pixel to one canvas unit.
float UnitsPerPixel(const Sprite& s) {
    // A sprite at 50 pixels per unit gives 2 units per pixel; a value of zero or less falls back
    // to 1.
    return s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f;
}

struct UvBox {
    Vec2 uv0{0, 0};  // upper left
    Vec2 uv1{1, 1};  // lower right
};

UvBox SpriteUv(const Sprite* s) {
    // Without a usable texture the full 0 to 1 range is returned, which also avoids dividing by a
    // zero size.
    if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0)
        return {};
    auto w = static_cast<float>(s->texture->width());
    auto h = static_cast<float>(s->texture->height());
    // A sprite 64 pixels wide at x 128 in a texture 512 wide covers u from 0.25 to 0.375.
    return {{s->rect.x / w, s->rect.y / h},
            {(s->rect.x + s->rect.w) / w, (s->rect.y + s->rect.h) / h}};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Vec2 Image::nativeSize() const {
    if (!sprite_)
        return {};
    float k = UnitsPerPixel(*sprite_);
    return {sprite_->rect.w * k, sprite_->rect.h * k};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        Log::Line("Image.SetNativeSize: " + gameObject().name() + " has no RectTransform");
        return;
    }
    if (!sprite_)
        return;
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the whole
    // size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(nativeSize());
}

UiRect Image::FitAspect(UiRect area, Vec2 content) {
    if (content.x <= 0 || content.y <= 0 || area.width <= 0 || area.height <= 0)
        return area;
    // The smaller ratio keeps both sides inside. Content of 50 x 50 in an area of 200 x 100 scales
    // by 2, not 4, and leaves 50 units free on the left and right.
    float k = std::min(area.width / content.x, area.height / content.y);
    Vec2 size{content.x * k, content.y * k};
    Vec2 c = area.center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

void Image::Paint(const UiPainter& painter) const {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    UiRect r = rt->rect();
    // A sliced image whose sprite has no borders falls through to the single quad. Aspect and fill
    // do not apply to the sliced path.
    if (type_ == ImageType::Sliced && sprite_ && sprite_->sliced()) {
        PaintSliced(painter, r);
        return;
    }
    if (preserveAspect_ && sprite_)
        r = FitAspect(r, nativeSize());
    UvBox uv = SpriteUv(sprite_.get());
    if (type_ == ImageType::Filled) {
        // Width and texture range shrink by the same fraction, so the sprite is cropped, not
        // squeezed: 0.25 of a width of 200 draws 50 units showing the left quarter. This follows
        // the aspect fit, so the fraction is of the fitted width.
        r.width *= fillAmount_;
        uv.uv1.x = uv.uv0.x + (uv.uv1.x - uv.uv0.x) * fillAmount_;
    }
    const Texture* tex = sprite_ ? sprite_->texture.get() : nullptr;
    painter.Quad(tex, r, uv.uv0, uv.uv1, drawColor());
}

void Image::PaintSliced(const UiPainter& painter, UiRect r) const {
    const Sprite& s = *sprite_;
    float k = UnitsPerPixel(s);
    float left = s.borderLeft * k, right = s.borderRight * k;
    float bottom = s.borderBottom * k, top = s.borderTop * k;
    // A rectangle smaller than its borders shrinks the borders alike instead of folding over.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, which leaves the middle no
        // width.
        float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    // Rows from the top down, matching the texture's y.
    const std::array<float, 4> ys{r.y + r.height, r.y + r.height - top, r.y + bottom, r.y};
    UvBox uv = SpriteUv(&s);
    float tw = s.texture ? static_cast<float>(s.texture->width()) : 1;
    float th = s.texture ? static_cast<float>(s.texture->height()) : 1;
    // Borders are cut in texture pixels here, without the unit scale or the shrink factor, so a
    // squeezed border still shows all its texels.
    const std::array<float, 4> us{uv.uv0.x, uv.uv0.x + s.borderLeft / tw,
                                  uv.uv1.x - s.borderRight / tw, uv.uv1.x};
    const std::array<float, 4> vs{uv.uv0.y, uv.uv0.y + s.borderTop / th,
                                  uv.uv1.y - s.borderBottom / th, uv.uv1.y};
    // Here the cells are drawn as separate quads, so Spans first drops the empty runs and joins
    // those it can, to save draws.
    if (painter.snapsToPixels()) {
        PaintCells(painter, s.texture.get(), Spans(xs, us), Spans(ys, vs));
        return;
    }
    // Turned: one 4 x 4 grid of corners in a single draw, so the nine cells share their
    // edges exactly.
    std::array<Vec2, 16> positions{};
    std::array<Vec2, 16> uvs{};
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t col = 0; col < 4; ++col) {
            positions[row * 4 + col] = {xs[col], ys[row]};
            uvs[row * 4 + col] = {us[col], vs[row]};
        }
    }
    std::array<int, 54> indices{};
    std::size_t next = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The cell's upper left corner; a + 1 is to its right and a + 4 below it. The middle
            // cell has a = 5 and the triangles 5, 6, 10 and 10, 9, 5. Nine cells of six indices
            // fill the 54.
            int a = row * 4 + col;
            for (int i : {a, a + 1, a + 5, a + 5, a + 4, a})
                indices[next++] = i;
        }
    }
    painter.TexturedTriangles(s.texture.get(), positions, uvs, drawColor(), indices);
}

std::vector<Image::Span> Image::Spans(const std::array<float, 4>& at,
                                      const std::array<float, 4>& uv) {
    std::vector<Span> spans;
    for (std::size_t i = 0; i < 3; ++i) {
        const Span next{at[i], at[i + 1], uv[i], uv[i + 1]};
        // A border squeezed to nothing, or a middle without texels, shows nothing.
        if (!(std::fabs(next.to - next.from) > 0) || !(std::fabs(next.uvTo - next.uvFrom) > 0))
            continue;
        // Neighbours stretched alike are one stretch: one copy instead of two. Not across a
        // span left out: its texels are not shown.
        if (!spans.empty() && spans.back().uvTo == next.uvFrom) {
            Span& last = spans.back();
            // Compares the two stretches by cross-multiplying, which needs no division. Lengths 10
            // and 30 over texture runs 0.1 and 0.3 give 10 * 0.3 - 30 * 0.1 = 0, so they join into
            // 40 over 0.4. Absolute values are needed because rows run downwards and have negative
            // lengths.
            const float cross = (last.to - last.from) * (next.uvTo - next.uvFrom) -
                                (next.to - next.from) * (last.uvTo - last.uvFrom);
            const float size = std::fabs((last.to - last.from) * (next.uvTo - next.uvFrom));
            if (std::fabs(cross) <= 1e-4f * size) {
                last.to = next.to;
                last.uvTo = next.uvTo;
                continue;
            }
        }
        spans.push_back(next);
    }
    return spans;
}

void Image::PaintCells(const UiPainter& painter, const Texture* texture,
                       const std::vector<Span>& columns, const std::vector<Span>& rows) const {
    for (const Span& row : rows) {
        // Rows run from the top down: `from` is the upper edge.
        for (const Span& col : columns) {
            // The rectangle begins at its lower edge, row.to, but the first texture corner is the
            // upper left one, so it takes row.uvFrom.
            const UiRect cell{col.from, row.to, col.to - col.from, row.from - row.to};
            painter.Quad(texture, cell, {col.uvFrom, row.uvFrom}, {col.uvTo, row.uvTo},
                         drawColor());
        }
    }
}

}  // namespace engine
