#pragma once

#include <memory>
#include <string>

#include "engine/render_device.h"

namespace engine {

// A region of a texture, with nine-slice borders (pixels from each edge) and its scale in
// world units.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;  // in texture pixels
    float borderLeft = 0;
    float borderBottom = 0;
    float borderRight = 0;
    float borderTop = 0;
    float pixelsPerUnit = 100;

    bool sliced() const {
        return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0;
    }
};

}  // namespace engine
