#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/vec.h"

// An authoring helper that scales the first path of its object's 2-D polygon collider. It is
// run when the part is reset while a template is edited; at run time nothing calls it.
class UGUIPolygonCollider : public engine::Component {
  public:
    engine::Handle<engine::PolygonCollider2D> poly2D;
    std::vector<engine::Vec2> pos_save;
    float identity = 100;

    // The editor's reset: take the collider of this object and scale its path.
    void Reset();
    void SetPos();
};
