#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"

// The battle screen: puts the game into the fighting step, plays the fight music, warns of
// boss levels and, 6 s after it opens, shows one of its two groups of controls.
class GameView : public engine::Component {
  public:
    static inline engine::Handle<GameView> I;
    static constexpr float kRevealSeconds = 6;
    static constexpr float kBossWarningSeconds = 3;
    // The clip the boss warning's animator, if it has one, plays when the warning shows.
    static constexpr const char* kTipsClip = "Warn";

    engine::Handle<engine::Button> btnLeft;
    engine::Handle<engine::Button> btnRight;
    engine::Handle<engine::Button> btnAtk;
    engine::Handle<engine::SceneObject> tipsBoss;
    // The environment button; shown only with the test switch, hidden on the template.
    engine::Handle<engine::SceneObject> btnEnv;
    std::vector<engine::Handle<engine::SceneObject>> Btn0List;
    std::vector<engine::Handle<engine::SceneObject>> Btn1List;

    void OnBtnAtk();
    void OnBtnEnv();
    void PlayTipsBossAni();
    void HideButton();
    void ShowButton();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    bool ControlsShown() const;
};
