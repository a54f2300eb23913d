#include "engine/ui/canvas.h"

#include "engine/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {

void Canvas::Awake() {
    if (const RectTransform* rt = gameObject().GetComponent<RectTransform>())
        rt->ForgetCanvas();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    NoteStructureChange();
}

Vec2 Canvas::screenSize() const {
    if (RenderDevice* device = world().services().renderer)
        return device->gameSize();
    return headlessScreenSize_;
}

float Canvas::scaleFactor() const {
    if (const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>())
        return scaler->ScaleFor(screenSize());
    return 1;
}

Vec2 Canvas::size() const {
    Vec2 s = screenSize();
    float k = scaleFactor();
    return {s.x / k, s.y / k};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    Vec2 s = screenSize();
    float k = scaleFactor();
    return {s.x * 0.5f + p.x * k, s.y * 0.5f - p.y * k};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    Vec2 s = screenSize();
    float k = scaleFactor();
    return {(p.x - s.x * 0.5f) / k, (s.y * 0.5f - p.y) / k};
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>())
            found = c;
    }
    return found;
}

}  // namespace engine
