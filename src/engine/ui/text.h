#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render_device.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class FontService;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

// A text drawn in its rectangle. Sizes are canvas units; it is drawn at fontSize times the
// canvas scale in output pixels, so it stays crisp at any window size.
class Text : public Graphic {
  public:
    static constexpr const char* kDefaultFont = "Fonts/InkbrawlSC-Bold.otf";

    const std::string& text() const { return text_; }
    // The same string again changes nothing (callers refresh their texts every tick).
    void SetText(std::string text) {
        if (text != text_)
            text_ = std::move(text);
    }
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    // Factor on the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrap horizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrap w) { horizontal_ = w; }
    // Overflow by default, so a line a little taller than a tight box still shows.
    VerticalWrap verticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrap w) { vertical_ = w; }
    // Best fit: the font size drops from fontSize until the laid-out text fits its
    // rectangle (no line wider, all lines together no taller), but not below
    // bestFitMinSize (canvas units). For texts whose length grows, such as numbers.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on) { bestFit_ = on; }
    int bestFitMinSize() const { return bestFitMinSize_; }
    void SetBestFitMinSize(int size) { bestFitMinSize_ = size; }
    // A ring of its own colour around the letters, `width` canvas units wide (0: none), drawn
    // beneath them: light letters on light art read against it. It fades with the letters.
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }

    // Width of the widest '\n'-separated line on one line, in canvas units at fontSize; 0
    // (with one log line) when the world has no font service.
    float preferredWidth() const;
    // Height of the text wrapped in its rectangle's width, in canvas units.
    float preferredHeight() const;
    // The lines as laid out in the rectangle's width at a pixel size and scale.
    std::vector<std::string> Lines(FontService& fonts, int pixelSize, float pixelsPerUnit) const;
    // The pixel size it is drawn at with this scale: fontSize times the scale, or with best
    // fit the largest size from there down to the minimum at which it fits. Best fit is
    // worked out again only when the text, its rectangle, its settings or the scale change.
    int DrawnPixelSize(FontService& fonts, float pixelsPerUnit) const;
    // How many times best fit measured the text (a cheap check that an unchanged text is not
    // measured again).
    int fitCount() const { return fits_; }
    // How many times drawing laid the text out in lines (the same check for drawing).
    int layoutCount() const { return layouts_; }

    void Paint(const UiPainter& painter) const override;

  private:
    FontService* fonts() const;
    bool FitsAt(FontService& fonts, int pixelSize, float pixelsPerUnit, float* shrink) const;
    int BestFitPixelSize(FontService& fonts, int largest, int smallest, float pixelsPerUnit) const;
    std::shared_ptr<Texture> LineTexture(FontService& fonts, RenderDevice& device, int pixelSize,
                                         const std::string& line) const;

    std::string text_;
    std::string font_ = kDefaultFont;
    int fontSize_ = 14;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrap horizontal_ = HorizontalWrap::Wrap;
    VerticalWrap vertical_ = VerticalWrap::Overflow;
    bool bestFit_ = false;
    int bestFitMinSize_ = 1;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;

    // What the last best fit was worked out for, and its answer.
    struct FitKey {
        std::string text;
        std::string font;
        int largest = 0;
        int smallest = 0;
        float width = 0;
        float height = 0;
        float lineSpacing = 0;
        HorizontalWrap horizontal = HorizontalWrap::Wrap;
        const FontService* fonts = nullptr;
        friend bool operator==(const FitKey&, const FitKey&) = default;
    };
    mutable FitKey fitKey_;
    mutable int fitSize_ = 0;
    mutable int fits_ = 0;

    // The lines the last frame drew and what they were laid out for: a text that did not
    // change is not wrapped and measured again.
    struct LayoutKey {
        std::string text;
        std::string font;
        int pixelSize = 0;
        float maxWidth = 0;
        const FontService* fonts = nullptr;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    const std::vector<std::string>& DrawnLines(FontService& fonts, int pixelSize,
                                               float pixelsPerUnit) const;
    mutable LayoutKey layoutKey_;
    mutable std::vector<std::string> layoutLines_;
    mutable int layouts_ = 0;

    // Rendered lines of the last frames; drawing the same text again reuses them.
    struct CachedLine {
        std::string font;
        int pixelSize = 0;
        std::string text;
        const RenderDevice* device = nullptr;
        std::shared_ptr<Texture> texture;
        bool used = false;
    };
    mutable std::vector<CachedLine> cache_;
    // The lines of one paint where they go, kept for its buffer: a label paints every frame.
    struct PlacedLine {
        std::shared_ptr<Texture> texture;
        UiRect at;
    };
    mutable std::vector<PlacedLine> placed_;
    mutable bool warnedNoFonts_ = false;
};

}  // namespace engine
