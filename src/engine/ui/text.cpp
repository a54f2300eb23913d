/*
 * Measures a text, picks its pixel size, breaks it into lines and draws them as textured quads.
 * Paint drives the work: the drawn size comes first, then the lines for that size, then one
 * texture per line, then the quads. Layout runs in output pixels, and Paint divides by the scale
 * to place the results in canvas units. The fitted size, the lines and the textures are each
 * cached in mutable members and checked against the inputs they came from, so setters have nothing
 * to invalidate.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/font_service.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_painter.h"
#include "engine/world.h"

namespace engine {

namespace {

// Column and Row rely on TextAnchor listing its values row by row, three to a row: LowerCenter is
// 7, so column 7 % 3 = 1 and row 7 / 3 = 2.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

FontService* Text::fonts() const {
    FontService* f = world().services().fonts;
    // The flag is mutable so that this const getter logs once per text, not on each measurement.
    if (!f && !warnedNoFonts_) {
        warnedNoFonts_ = true;
        Log::Line("Text " + gameObject().name() + ": no font service, text is not measured");
    }
    return f;
}

float Text::preferredWidth() const {
    FontService* f = fonts();
    if (!f)
        return 0;
    float widest = 0;
    // Width 0 splits at '\n' only, so the result does not depend on the current rectangle.
    for (const std::string& line : WrapText(text_, 0, {}))
        widest = std::max(widest, f->MeasureWidth(font_, fontSize_, line));
    return widest;
}

float Text::preferredHeight() const {
    FontService* f = fonts();
    if (!f)
        return 0;
    // At scale 1 one pixel is one canvas unit, so the result needs no conversion back.
    auto lines = Lines(*f, fontSize_, 1);
    return static_cast<float>(lines.size()) * f->LineHeight(font_, fontSize_) * lineSpacing_;
}

namespace {

float WrapWidth(const Text& text, HorizontalWrap wrap, float pixelsPerUnit) {
    const RectTransform* rt = text.rectTransform();
    if (wrap != HorizontalWrap::Wrap || !rt)
        return 0;
    // WrapText takes a width of 0 or less as "do not wrap", so a collapsed rectangle is held at
    // one pixel to keep wrapping on. A width of 120 at scale 1.5 gives 180.
    return std::max(rt->rect().width * pixelsPerUnit, 1.0f);
}

}  // namespace

std::vector<std::string> Text::Lines(FontService& f, int pixelSize, float pixelsPerUnit) const {
    return WrapText(text_, WrapWidth(*this, horizontal_, pixelsPerUnit),
                    [&](std::string_view s) { return f.MeasureWidth(font_, pixelSize, s); });
}

// Returns a reference to the cached lines, which stays good until a call with a different key
// replaces them. Best fit tries its sizes through Lines instead, so trial layouts do not overwrite
// this cache.
const std::vector<std::string>& Text::DrawnLines(FontService& f, int pixelSize,
                                                 float pixelsPerUnit) const {
    LayoutKey key{text_, font_, pixelSize, WrapWidth(*this, horizontal_, pixelsPerUnit), &f};
    if (key != layoutKey_ || layouts_ == 0) {
        layoutLines_ = WrapText(text_, key.maxWidth, [&](std::string_view s) {
            return f.MeasureWidth(font_, pixelSize, s);
        });
        layoutKey_ = std::move(key);
        ++layouts_;
    }
    return layoutLines_;
}

// Whether the laid-out lines fit the rectangle at this pixel size, no word broken; when they
// do not, `shrink`
// gets the factor by which the size should drop to fit (widths and heights grow about in
// proportion to the size).
bool Text::FitsAt(FontService& f, int pixelSize, float pixelsPerUnit, float* shrink) const {
    // Needs a RectTransform, which DrawnPixelSize checks before the search starts. `shrink` is
    // written only when the text does not fit.
    ++fits_;
    const UiRect r = rectTransform()->rect();
    const float roomWidth = r.width * pixelsPerUnit;
    const float roomHeight = r.height * pixelsPerUnit;
    const MeasureText measure = [&](std::string_view s) {
        return f.MeasureWidth(font_, pixelSize, s);
    };
    const std::vector<std::string> lines = Lines(f, pixelSize, pixelsPerUnit);
    // A word broken in two does not fit: the size drops until it fits whole.
    float widest = horizontal_ == HorizontalWrap::Wrap ? WidestPiece(text_, measure) : 0;
    for (const std::string& line : lines)
        widest = std::max(widest, measure(line));
    const float tall =
        static_cast<float>(lines.size()) * f.LineHeight(font_, pixelSize) * lineSpacing_;
    // Half a pixel of slack: measured widths are whole pixels, rectangles are not.
    constexpr float kSlack = 0.5f;
    if (widest <= roomWidth + kSlack && tall <= roomHeight + kSlack)
        return true;
    // The tighter direction decides: 200 wide in room for 150 gives 0.75, 60 tall in room for 30
    // gives 0.5, so the factor is 0.5. The checks for > 0 avoid dividing by zero.
    float factor = 1;
    if (widest > 0)
        factor = std::min(factor, roomWidth / widest);
    if (tall > 0)
        factor = std::min(factor, roomHeight / tall);
    *shrink = factor;
    return false;
}

// The largest fitting size: a guess from how far the largest size overflows, then single
// steps to the exact size, so a change costs a few measurements, not one per size.
int Text::BestFitPixelSize(FontService& f, int largest, int smallest, float pixelsPerUnit) const {
    float shrink = 1;
    if (largest <= smallest || FitsAt(f, largest, pixelsPerUnit, &shrink))
        return largest;
    // With largest 40 and shrink 0.75 the guess is 30. The upper bound is largest - 1 because
    // largest has just failed, and the early return above ensures that smallest does not exceed
    // it.
    int size = std::clamp(static_cast<int>(std::floor(static_cast<float>(largest) * shrink)),
                          smallest, largest - 1);
    float unused = 1;
    if (FitsAt(f, size, pixelsPerUnit, &unused)) {
        // The guess can be too low, since smaller text may wrap into fewer lines. Climbing stops
        // at the first size that fails and does not measure largest again.
        while (size + 1 < largest && FitsAt(f, size + 1, pixelsPerUnit, &unused))
            ++size;
        return size;
    }
    while (size > smallest) {
        --size;
        if (FitsAt(f, size, pixelsPerUnit, &unused))
            return size;
    }
    // Nothing down to the minimum fitted, so the minimum is used and the text overflows.
    return smallest;
}

int Text::DrawnPixelSize(FontService& f, float pixelsPerUnit) const {
    const auto pixels = [pixelsPerUnit](int size) {
        // Rounds to the nearest pixel, halves upward, and never below 1: size 14 at scale 1.25 is
        // 17.5 and becomes 18.
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
    };
    const int largest = pixels(fontSize_);
    const RectTransform* rt = rectTransform();
    if (!bestFit_ || !rt || text_.empty())
        return largest;
    const UiRect r = rt->rect();
    // The scale has no field of its own; it enters through the pixel sizes and the scaled
    // rectangle. The std::min keeps the range valid when the best-fit minimum is above the font
    // size. A setting that affects FitsAt must be added here, or a stale size would be returned.
    FitKey key{text_,
               font_,
               largest,
               std::min(largest, pixels(bestFitMinSize_)),
               r.width * pixelsPerUnit,
               r.height * pixelsPerUnit,
               lineSpacing_,
               horizontal_,
               &f};
    if (key != fitKey_) {
        fitSize_ = BestFitPixelSize(f, key.largest, key.smallest, pixelsPerUnit);
        fitKey_ = std::move(key);
    }
    return fitSize_;
}

std::shared_ptr<Texture> Text::LineTexture(FontService& f, RenderDevice& device, int pixelSize,
                                           const std::string& line) const {
    for (CachedLine& c : cache_) {
        // An entry serves one line per paint, so a text containing the same line twice holds two
        // entries.
        if (!c.used && c.device == &device && c.pixelSize == pixelSize && c.text == line &&
            c.font == font_) {
            c.used = true;
            return c.texture;
        }
    }
    // A null texture is cached as well, so a line that gave none is not rendered again while it
    // stays in the text.
    cache_.push_back({font_, pixelSize, line, &device, f.RenderLine(font_, pixelSize, line), true});
    return cache_.back().texture;
}

void Text::Paint(const UiPainter& painter) const {
    const RectTransform* rt = rectTransform();
    FontService* f = painter.fonts();
    if (!rt || !f || text_.empty() || fontSize_ <= 0)
        return;
    float k = painter.scale();
    int pixelSize = DrawnPixelSize(*f, k);
    UiRect r = rt->rect();
    const std::vector<std::string>& laidOut = DrawnLines(*f, pixelSize, k);
    // Pixels divided by the scale: from here on, positions and sizes are in canvas units.
    float lineHeight = f->LineHeight(font_, pixelSize) * lineSpacing_ / k;
    std::size_t count = laidOut.size();
    if (vertical_ == VerticalWrap::Truncate && lineHeight > 0) {
        // The small addend keeps a line that fits exactly when the division lands just below a
        // whole number, such as 2.99999 for three lines. A rectangle shorter than one line draws
        // nothing.
        auto fit = static_cast<std::size_t>(std::floor(r.height / lineHeight + 1e-4f));
        count = std::min(count, fit);
    }
    const std::span<const std::string> lines(laidOut.data(), count);
    float total = lineHeight * static_cast<float>(lines.size());
    float top = r.y + r.height;
    // y grows upward, and `top` is the upper edge of the first line. With y 0, height 100 and a
    // total of 40, the middle row starts at 70 and ends at 30.
    if (Row(alignment_) == 1)
        top = r.y + (r.height + total) * 0.5f;
    else if (Row(alignment_) == 2)
        top = r.y + total;

    // Start of a mark and sweep: LineTexture marks what this paint uses, and the erase at the end
    // drops the rest.
    for (CachedLine& c : cache_)
        c.used = false;
    std::vector<PlacedLine>& placed = placed_;
    placed.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::shared_ptr<Texture> tex = LineTexture(*f, painter.device(), pixelSize, lines[i]);
        if (!tex)
            continue;
        float w = static_cast<float>(tex->width()) / k;
        float h = static_cast<float>(tex->height()) / k;
        float x = r.x;
        if (Column(alignment_) == 1)
            x = r.x + (r.width - w) * 0.5f;
        else if (Column(alignment_) == 2)
            x = r.x + r.width - w;
        // Uses the line's index, not the number placed, so a line without a texture leaves its
        // gap. With lineTop 70, lineHeight 20 and h 16, y is 52 and the quad spans 52 to 68 in a
        // box from 50 to 70.
        float lineTop = top - lineHeight * static_cast<float>(i);
        // Centre the rendered line in its line box, so spacing above 1 spreads lines evenly.
        float y = lineTop - (lineHeight + h) * 0.5f;
        placed.push_back({std::move(tex), {x, y, w, h}});
    }
    if (outlineWidth_ > 0) {
        // Eight copies around each line make the ring; all lines' rings go beneath all
        // letters, so a ring never covers the line above.
        const float d = outlineWidth_;
        // About 1/√2, so the diagonal copies lie as far from the letters as the straight ones.
        const float e = d * 0.7071f;
        const Vec2 around[] = {{d, 0}, {-d, 0}, {0, d},  {0, -d},
                               {e, e}, {-e, e}, {e, -e}, {-e, -e}};
        const Color ring = outlineColor_ * Color{1, 1, 1, color().a} * tint();
        for (const PlacedLine& p : placed)
            for (const Vec2 o : around)
                painter.Quad(p.texture.get(), {p.at.x + o.x, p.at.y + o.y, p.at.width, p.at.height},
                             {0, 0}, {1, 1}, ring);
    }
    for (const PlacedLine& p : placed)
        painter.Quad(p.texture.get(), p.at, {0, 0}, {1, 1}, drawColor());
    // The textures stay with the line cache, not here.
    placed.clear();
    std::erase_if(cache_, [](const CachedLine& c) { return !c.used; });
}

}  // namespace engine
