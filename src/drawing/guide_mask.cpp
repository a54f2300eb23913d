/*
 * Cuts a hole in a full-screen cover by copying a UI target's layout onto the "TargetArea" object
 * and drawing the mesh around that object's bounds. Init must run first, or Play finds no area and
 * closes the mask again. Play places the area; LateUpdate then rechecks its bounds through
 * RefreshView and dirties the mesh when they have moved.
 */
#include "drawing/guide_mask.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_geometry.h"

namespace {

// kTolerance bounds the squared distance, so 1e-10 means that corners less than 1e-5 units apart
// count as the same.
bool Same(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < GuideMask::kTolerance;
}

}  // namespace

void GuideMask::Init() {
    engine::SceneObject* area = gameObject().Find("TargetArea");
    _targetArea = area ? area->GetComponent<engine::RectTransform>() : nullptr;
    I = this;
    Close();
}

void GuideMask::Close() {
    gameObject().SetActive(false);
}

void GuideMask::Play(const engine::RectTransform& target) {
    gameObject().SetActive(true);
    const engine::SceneObject& targetObject = target.gameObject();
    const engine::Canvas* canvas = engine::Canvas::RootOf(targetObject);
    std::optional<engine::Vec2> p;
    if (canvas) {
        // The target's pivot goes through its own canvas to the screen and from there into the
        // mask's local space, as the two may sit under different parents.
        const engine::Vec3 pivot = engine::LocalToCanvasOf(targetObject).TransformPoint({});
        p = engine::ScreenToLocal(gameObject(), canvas->CanvasToScreen({pivot.x, pivot.y}));
    }
    engine::RectTransform* area = _targetArea.Get();
    if (!p || !area) {
        engine::Log::Line(!p ? "GuideMask: the target lies outside the mask's canvas"
                             : "GuideMask: no \"TargetArea\" to cut the hole with");
        Close();
        return;
    }
    CopyLayout(target, *area);
    // Set after CopyLayout, so that the converted position has the last word over the copied
    // anchored position.
    area->gameObject().SetLocalPosition({p->x, p->y, 0});
    // The hole follows the copied area, not the target: a target that moves later needs another
    // Play.
    _target = area;
    RefreshView();
}

void GuideMask::CopyLayout(const engine::RectTransform& from, engine::RectTransform& to) const {
    to.SetAnchorMax(from.anchorMax());
    to.SetAnchorMin(from.anchorMin());
    to.SetAnchoredPosition(from.anchoredPosition());
    to.SetOffsetMax(from.offsetMax());
    to.SetOffsetMin(from.offsetMin());
    to.SetPivot(from.pivot());
    to.SetSizeDelta(from.sizeDelta());
}

void GuideMask::LateUpdate() {
    RefreshView();
}

void GuideMask::RefreshView() {
    engine::Vec2 min;
    engine::Vec2 max;
    const engine::RectTransform* target = _target.Get();
    if (target && target->gameObject().activeInHierarchy()) {
        if (const auto bounds = engine::BoundsRelativeTo(gameObject(), target->gameObject())) {
            min = {bounds->x, bounds->y};
            max = {bounds->x + bounds->width, bounds->y + bounds->height};
        }
    }
    if (Same(min, _targetMin) && Same(max, _targetMax))
        return;
    _targetMin = min;
    _targetMax = max;
    SetVerticesDirty();
}

void GuideMask::OnPopulateMesh(engine::UiMesh& mesh) const {
    mesh.Clear();
    const engine::RectTransform* rt = rectTransform();
    const float w = rt ? rt->width() : 0;
    const float h = rt ? rt->height() : 0;
    const float x0 = _targetMin.x, y0 = _targetMin.y, x1 = _targetMax.x, y1 = _targetMax.y;
    // Outer corners are 0, 3, 5 and 7, hole corners 1, 2, 4 and 6. A width of 800 spans -400 to
    // 400.
    mesh.positions = {{-w / 2, -h / 2}, {x0, y0},       {x1, y0}, {w / 2, -h / 2},
                      {x1, y1},         {w / 2, h / 2}, {x0, y1}, {-w / 2, h / 2}};
    // Four bands below, right of, above and left of the hole.
    mesh.indices = {0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3, 6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7};
}

// Without an area nothing is let through: the whole mask takes the pointer.
bool GuideMask::IsRaycastLocationValid(engine::Vec2 screenPoint) const {
    const engine::RectTransform* area = _targetArea.Get();
    return !(area && engine::RectContainsScreenPoint(area->gameObject(), screenPoint));
}
