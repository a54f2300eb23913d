#pragma once

#include "engine/anim/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"

// The draw screen over the drawing canvas: the upgrade buttons give way to the fight button
// once enough is drawn; it also carries settings, remove-ads, redraw and, only while the test
// switch is on, the choose buttons.
class DrawView : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> btnUpgradeSeed;
    engine::Handle<engine::SceneObject> btnUpgradeAttack;
    engine::Handle<engine::Button> btnAttack;
    // Takes back the last stroke; shown only while there is one.
    engine::Handle<engine::Button> btnUndo;
    engine::Handle<engine::Animator> btnAttackAni;
    engine::Handle<engine::SceneObject> hand;
    engine::Handle<engine::SceneObject> btnNoAd;
    // The choose buttons; shown only with the test switch, hidden on the template.
    engine::Handle<engine::SceneObject> testRow;

    // The clip the fight button's animator plays once it is switched on.
    static constexpr const char* kAttackClip = "Pulse";
    // The clip the hand's animator, if it has one, plays when the hand shows.
    static constexpr const char* kHandClip = "Tap";
    // Keys that press the fight button, and ctrl with this one that presses undo.
    static constexpr const char* kFightKeys[] = {"return", "keypad enter", "space"};
    static constexpr const char* kCtrlKeys[] = {"left ctrl", "right ctrl"};
    static constexpr const char* kUndoKey = "z";
    // The files that come after the start which a fight waits for: its creatures' pictures.
    static constexpr const char* kFightFiles = "fight";

    void OnBtnSet();
    void OnBtnAttack();
    void onBtnNoAd();
    void OnBtnRefresh();
    void OnBtnUndo();
    void OnBtnSelect();
    void OnBtnSelectMy();
    void OnBtnEnv();
    void OnBtnSketchbook();
    void RefreshBtnNoAd();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    static void LogLevelEvent(const char* format);
    void ShowHand();
    void ReadKeys();
    void StartAwaitedFight();

    bool fightAwaitsFiles_ = false;
};
