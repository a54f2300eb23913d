#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/vec.h"
#include "ui/earn_single.h"

// The coin fly-in: fifteen coins made once, all started again each time the receiver shows.
class EarnReceive : public engine::Component {
  public:
    static constexpr int kPieces = 15;
    // Where the coins fly, relative to the receiver: the coin display's place.
    static constexpr float kTargetX = 370;
    static constexpr float kTargetY = 800;

    std::string singleTemplate;  // resource path of one coin piece
    std::vector<engine::Handle<engine::SceneObject>> pool;

    engine::Vec2 BurstPoint() const;

  protected:
    void Awake() override;
    void OnEnable() override;
};
