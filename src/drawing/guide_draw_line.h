#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/render/line_renderer.h"
#include "engine/scene_object.h"
#include "engine/vec.h"

// The level-1 hint: a pen walks the creature's outline and leaves a line behind it, one
// outline point every fifth frame tick (the rule counts frames, not seconds), then shows the
// whole figure for 3 s and starts over. Positions are in the line frame.
class GuideDrawLine : public engine::Component {
  public:
    static constexpr int kTicksPerStep = 5;
    static constexpr double kPauseSeconds = 3;

    // Set on the template.
    engine::Handle<engine::LineRenderer> line;
    engine::Handle<engine::SceneObject> pen;

    const std::vector<engine::Vec3>* iconOutline = &kNoOutline;
    int index = 0;
    double next = 0;  // game time before which the guide waits

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    static inline const std::vector<engine::Vec3> kNoOutline;

    void Step(engine::LineRenderer& l);
};
