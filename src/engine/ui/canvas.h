#pragma once

#include "engine/component.h"
#include "engine/reference_screen.h"
#include "engine/render_device.h"
#include "engine/vec.h"

namespace engine {

class SceneObject;

// The root of a screen-space overlay UI tree. Its rectangle covers the game's screen (the
// renderer's game rectangle); canvas units map to its pixels by the scale factor of a
// CanvasScaler on the same object (1 without one). Canvas space has its origin at the centre
// of that screen, y up.
class Canvas : public Component {
  public:
    // Canvases draw in ascending sorting order (ties: order in the scene), later on top.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Screen size in pixels: the renderer's game rectangle, or the headless size without one.
    Vec2 screenSize() const;
    void SetHeadlessScreenSize(Vec2 size) { headlessScreenSize_ = size; }
    float scaleFactor() const;
    // Size of the canvas in canvas units.
    Vec2 size() const;

    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;

    // The top-most canvas above (or on) the object, or nullptr.
    static Canvas* RootOf(const SceneObject& object);

  protected:
    void Awake() override;

  private:
    int sortingOrder_ = 0;
    Vec2 headlessScreenSize_ = kReferenceScreenSize;
};

}  // namespace engine
