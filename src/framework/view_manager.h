#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

// Shows one full-screen view at a time: a new one slides in from the right while the old
// one slides out to the left and is destroyed. Views are made fresh at every switch.
class ViewManager : public engine::Component {
  public:
    static inline engine::Handle<ViewManager> I;

    engine::Handle<engine::RectTransform> rectTransform;
    std::string defaultView;  // opened at start when not empty
    engine::Handle<engine::SceneObject> curView;

    // Replaces the current view by a new one made from the template at `url`.
    void Open(const std::string& url);
    void Close();

    static constexpr double kSlideSeconds = 0.2;
    static constexpr float kDestroyDelay = 0.23f;

  protected:
    void Awake() override;
    void Start() override;
};
