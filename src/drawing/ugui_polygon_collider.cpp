/*
 * Multiplies each point of the first path of the object's polygon collider by a factor, in place:
 * at 100, (0.5, 0.2) becomes (50, 20). A second run scales the scaled points again.
 */
#include "drawing/ugui_polygon_collider.h"

#include "engine/log.h"
#include "engine/scene_object.h"

void UGUIPolygonCollider::Reset() {
    poly2D = gameObject().GetComponent<engine::PolygonCollider2D>();
    SetPos();
}

void UGUIPolygonCollider::SetPos() {
    engine::PolygonCollider2D* collider = poly2D.Get();
    if (!collider || collider->pathCount() == 0) {
        engine::Log::Line("UGUIPolygonCollider: \"" + gameObject().name() +
                          "\" has no polygon path to scale");
        return;
    }
    pos_save = collider->GetPath(0);
    for (engine::Vec2& p : pos_save)
        p = p * identity;
    collider->SetPath(0, pos_save);
}
