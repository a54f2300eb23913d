/*
 * Draws two layers over the game's canvas: a translucent quad, then two translated lines of text.
 * It borrows the canvas lookup and the line drawing from the SDK overlay, and without a canvas it
 * draws nothing.
 */
#include "app/pause_veil.h"

#include "app/sdk_overlay.h"
#include "content/screen_view_template.h"
#include "engine/localization.h"
#include "engine/mat4.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_painter.h"
#include "engine/world.h"

namespace app {

void RenderPauseVeil(const engine::World& world, engine::RenderDevice& device) {
    const engine::Canvas* canvas = GameCanvas(world);
    if (!canvas)
        return;
    engine::FontService* fonts = world.services().fonts;
    const engine::UiPainter painter(device, fonts, *canvas, engine::Mat4::Identity());
    const engine::Vec2 size = canvas->size();
    const engine::Color ink = engine::Color::Hex(content::kInk);
    // The origin is the canvas centre, so a 750 x 1334 canvas is covered from (-375, -667).
    painter.Quad(nullptr, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, {}, {},
                 ink.WithAlpha(0.6f));
    // The veil is already drawn here, so a missing font service costs only the words.
    if (!fonts)
        return;
    const engine::Localization& terms = engine::Localization::Shared();
    const std::string font = terms.currentFont();
    CentredLine(painter, *fonts, font, terms.Translate("Paused"), 84, {0, 40},
                engine::Color::White());
    CentredLine(painter, *fonts, font, terms.Translate("PausedHint"), 40, {0, -50},
                engine::Color::Hex(content::kGold));
}

}  // namespace app
