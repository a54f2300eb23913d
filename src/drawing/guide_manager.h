#pragma once

#include <deque>

#include "drawing/guide_mask.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/rect_transform.h"
#include "framework/fw.h"

// Holds the tutorial mask and a queue of UI targets waiting to be highlighted. Nothing in the
// game's flow fills the queue yet; the mask is driven by direct calls.
class GuideManager : public engine::Component {
  public:
    static inline engine::Handle<GuideManager> I;

    engine::Handle<GuideMask> guideMask;  // set on the template
    std::deque<engine::Handle<engine::RectTransform>> wait;

    void Add(engine::RectTransform& target);
    void Clear();
    void Play();
    void OnBtnClick();

  protected:
    void Awake() override;
};

// Fw's accessor lives beside the manager: the framework below does not know it.
inline GuideManager* Fw::Guide() {
    return GuideManager::I.Get();
}
