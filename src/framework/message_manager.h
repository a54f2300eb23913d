#pragma once

#include <deque>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"

// Short texts that pop up at one place for 1.5 s, from a pool of reusable toast objects.
class MessageManager : public engine::Component {
  public:
    static inline engine::Handle<MessageManager> I;

    std::string msgTemplate;  // resource path of one toast
    std::deque<engine::Handle<engine::SceneObject>> msgPool;

    void Msg(const std::string& content);

    static constexpr float kMaxLineWidth = 650;
    static constexpr float kShowSeconds = 1.5f;

  protected:
    void Awake() override;
};
