#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "engine/vec.h"
#include "framework/base_dialog.h"
#include "game/earn_db.h"
#include "game/unlock_db.h"

// The reward of a won level: 100 coins at once, or multiplied by where the swinging needle
// stops, after a rewarded video. The reward is paid at most once.
class WinDialog : public BasicDialog {
  public:
    static constexpr float kCloseDelay = 1;

    float mult = 2;
    std::vector<float> multList{2, 3, 5, 3, 2};
    std::vector<float> angleList{-64, -22, 22, 64, 90};
    float angleMax = 90;
    float angleMin = -90;
    engine::Vec3 angleSpd{0, 0, 1};  // degrees per frame tick, not per second
    bool status = true;
    engine::Handle<engine::SceneObject> needle;
    UnlockDb unlock{UnlockType::Ad, 0, 1};
    EarnDb earn{EarnType::Coin, 0, 100};
    engine::Handle<engine::Text> txtEarnOne;
    engine::Handle<engine::Text> txtEarnMult;
    engine::Handle<engine::SceneObject> btnGet;
    engine::Handle<engine::SceneObject> btnClose;
    // Set on the template: the get button's picture without the video mark, and how far its
    // coin and label move left onto the freed place, for a platform where no video plays.
    std::string plainGetSprite;
    float plainGetShift = 0;
    bool isClosed = false;

    void OnBtnGet();
    void OnBtnClose();

    // The needle's angle read back in (-180, 180].
    float NeedleAngle() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void SwingNeedle();
    // Pays, with the coins bursting out of the button that was tapped.
    void Pay(float times, const engine::Handle<engine::SceneObject>& from);
    void DropVideoMark();
};
