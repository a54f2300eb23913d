#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render_device.h"
#include "engine/ui/graphic.h"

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
    void SetText(std::string text) { text_ = std::move(text); }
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

    // Width of the widest '\n'-separated line on one line, in canvas units at fontSize; 0
    // (with one log line) when the world has no font service.
    float preferredWidth() const;
    // Height of the text wrapped in its rectangle's width, in canvas units.
    float preferredHeight() const;
    // The lines as laid out in the rectangle's width at a pixel size and scale.
    std::vector<std::string> Lines(FontService& fonts, int pixelSize, float pixelsPerUnit) const;

    void Paint(const UiPainter& painter) const override;

  private:
    FontService* fonts() const;
    std::shared_ptr<Texture> LineTexture(FontService& fonts, RenderDevice& device, int pixelSize,
                                         const std::string& line) const;

    std::string text_;
    std::string font_ = kDefaultFont;
    int fontSize_ = 14;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrap horizontal_ = HorizontalWrap::Wrap;
    VerticalWrap vertical_ = VerticalWrap::Overflow;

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
    mutable bool warnedNoFonts_ = false;
};

}  // namespace engine
