#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/vec.h"

namespace engine {

// Closed polygons of 2-D points in its object's frame (x, y; the frame's z = 0 plane).
// A point is inside when it lies inside an odd number of paths, so a path inside another
// cuts a hole.
class PolygonCollider2D : public Component {
  public:
    Vec2 offset;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Grows the list with empty paths, or drops the last ones.
    void SetPathCount(int count);
    // Throws std::out_of_range with the index for a path that does not exist.
    const std::vector<Vec2>& GetPath(int index) const;
    // Sets path `index`, adding empty paths before it if needed.
    void SetPath(int index, std::vector<Vec2> points);

    // Whether a world point (x, y) lies inside. 2-D shapes live in the world's xy plane, so
    // the point's depth in the object's frame is ignored.
    bool OverlapPoint(Vec2 worldPoint) const;
    // The same test for a point already in the object's frame.
    bool ContainsLocal(Vec2 localPoint) const;

  private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace engine
