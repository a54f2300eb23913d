#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/scrollbar.h"

// The loading screen: its bar fills by 0.01 a tick; when full it prepares the level, loads
// the stage "Main" and opens the draw screen, once. While the draw screen's files are still on
// their way (the page fetches them as the game starts), the bar holds at its last step.
class LoadView : public engine::Component {
  public:
    engine::Handle<engine::Scrollbar> bar;
    // What readies the level before its stage loads (the game state's, which lies above
    // the framework); set on the template.
    std::function<void()> prepareLevel;
    bool isComplete = false;

    static constexpr float kFillPerTick = 0.01f;
    // The batch of late files the draw screen needs (engine::Resources::AwaitLateFiles).
    static constexpr const char* kDrawFiles = "draw";

  protected:
    void Update() override;
};
