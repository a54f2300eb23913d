/*
 * Paints the collected graphics from the bottom up, changing the device's clip only where it
 * differs from the previous item's.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/render_device.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"

namespace engine {

void RenderUi(World& world, RenderDevice& device, FontService* fonts) {
    std::optional<Rect> clip;
    // Forces the first SetClipRect even for an unclipped item, so a clip set earlier on the device
    // cannot carry over.
    bool clipped = false;
    for (const UiDrawItem& item : CollectUiGraphics(world)) {
        if (item.clip != clip || !clipped) {
            device.SetClipRect(item.clip);
            clip = item.clip;
            clipped = true;
        }
        UiPainter painter(device, fonts, *item.canvas, item.localToCanvas);
        item.graphic->Paint(painter);
    }
    if (clip)
        device.SetClipRect(std::nullopt);
}

}  // namespace engine
