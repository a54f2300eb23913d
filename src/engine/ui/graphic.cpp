/*
 * Gives graphics their default hit rule, the whole rectangle, and reports a structure change when
 * the raycast flag flips, since that outdates kept hit tests.
 */
#include "engine/ui/graphic.h"

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::SetRaycastTarget(bool on) {
    if (on != raycastTarget_)
        NoteStructureChange();
    raycastTarget_ = on;
}

bool Graphic::IsRaycastLocationValid(Vec2) const {
    return true;
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

}  // namespace engine
