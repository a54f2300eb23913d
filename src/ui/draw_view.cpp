#include "ui/draw_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/draw_canvas.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "framework/dialog_manager.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "framework/fw.h"
#include "framework/page_conf.h"
#include "framework/view_manager.h"
#include "game/creature_conf.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "ui/open_dialog.h"

namespace {

void Show(const engine::Handle<engine::SceneObject>& o, bool on) {
    if (o)
        o->SetActive(on);
}

int CurrentLevel() {
    return GameManager::I ? GameManager::I->level : 1;
}

bool TestSwitch() {
    return GameManager::I && GameManager::I->IsPld;
}

bool Drawing() {
    return GameManager::I && GameManager::I->gameStep == GameStep::Draw;
}

// A key presses a button only where a tap on its centre would reach it: shown, interactable
// and not covered by a dialog's dim background or anything else. The click then goes the
// tap's way, so the sound and the handlers are the same.
void PressFromKey(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable())
        return;
    if (!engine::PressReachesCentre(button->world(), button->gameObject()))
        return;
    const engine::Vec2 centre = *engine::ScreenCenterOf(button->gameObject());
    engine::PointerData data;
    data.position = centre;
    data.pressPosition = centre;
    data.pressed = engine::Handle<engine::SceneObject>(&button->gameObject());
    button->OnPointerClick(data);
}

}  // namespace

void DrawView::LogLevelEvent(const char* format) {
    std::string name = format;
    name.replace(name.find("{0}"), 3, std::to_string(CurrentLevel()));
    AdManager::I()->LogEvent(name, std::nullopt, StageType::FireBaseAndUM);
}

// Before the first frame is drawn, so a player without the test switch never sees them.
void DrawView::Awake() {
    Show(testRow, TestSwitch());
}

void DrawView::Start() {
    EventManager::Emit(EventConf::DrawStart);
    if (GameManager::I)
        GameManager::I->gameStep = GameStep::Draw;
    if (AudioManager::I)
        AudioManager::I->PlayMusic("绘画背景bgm");
    LogLevelEvent("lv_{0}_start");
    // A purchase made in an earlier run or on an earlier screen keeps the button away.
    RefreshBtnNoAd();
}

void DrawView::Update() {
    const bool enough = DrawCanvas::IsAllowStart();
    Show(btnUpgradeSeed, !enough);
    Show(btnUpgradeAttack, !enough);
    if (btnAttack)
        btnAttack->gameObject().SetActive(enough);
    if (btnUndo)
        btnUndo->gameObject().SetActive(DrawCanvas::IsAllowUndo());
    if (enough && btnAttackAni && !btnAttackAni->enabled()) {
        btnAttackAni->SetEnabled(true);
        btnAttackAni->Play(kAttackClip);
    }
    // The hand points at the fight button: when a redraw takes that away, the hand would
    // point at the attack upgrade instead.
    if (!enough)
        Show(hand, false);
    else if (CurrentLevel() == 1)
        ShowHand();
    ReadKeys();
    StartAwaitedFight();
}

// A fight pressed for before its pictures landed starts when they have, if the drawing still
// allows it and nothing has come in between (a dialog, another screen).
void DrawView::StartAwaitedFight() {
    if (!fightAwaitsFiles_ || engine::Resources::awaitingLateFiles(kFightFiles))
        return;
    fightAwaitsFiles_ = false;
    if (Drawing() && DrawCanvas::IsAllowStart() &&
        !(DialogManager::I && DialogManager::I->IsOpen()))
        OnBtnAttack();
}

// After the buttons are set for this frame, so a key finds them as a tap would.
void DrawView::ReadKeys() {
    if (!Drawing() || (DialogManager::I && DialogManager::I->IsOpen()))
        return;
    const engine::Input& input = world().input();
    const auto held = [&input](const char* key) { return input.GetKey(key); };
    const auto pressed = [&input](const char* key) { return input.GetKeyDown(key); };
    if (input.GetKeyDown(kUndoKey) && std::any_of(std::begin(kCtrlKeys), std::end(kCtrlKeys), held))
        PressFromKey(btnUndo.Get());
    else if (std::any_of(std::begin(kFightKeys), std::end(kFightKeys), pressed))
        PressFromKey(btnAttack.Get());
}

void DrawView::ShowHand() {
    if (!hand || hand->activeSelf())
        return;
    hand->SetActive(true);
    if (auto* animator = hand->GetComponent<engine::Animator>())
        animator->Play(kHandClip);
}

void DrawView::OnBtnSet() {
    AdManager::I()->ShowInterstitial("time", "");
    OpenDialog(PageConf::SetDialog);
}

void DrawView::OnBtnAttack() {
    if (!DrawCanvas::IsAllowStart()) {
        Fw::Msg(engine::Localization::Shared().Translate("PleasePaint"));
        return;
    }
    // The fight's pictures are still on their way (the page fetches them after the start):
    // the press waits for them (Update) rather than starting a fight nobody can see.
    if (engine::Resources::awaitingLateFiles(kFightFiles)) {
        if (!fightAwaitsFiles_) {
            engine::Log::Line("fight: waiting for its pictures");
            Fw::Msg(engine::Localization::Shared().Translate("Loading"));
        }
        fightAwaitsFiles_ = true;
        return;
    }
    fightAwaitsFiles_ = false;
    if (ViewManager::I)
        ViewManager::I->Open(PageConf::GameView);
    EventManager::Emit(EventConf::LevelStart);
    LogLevelEvent("lv_{0}_fight");
    if (CurrentLevel() >= 2)
        AdManager::I()->ShowInterstitial("time", "");
}

void DrawView::onBtnNoAd() {
    const AdManager* current = AdManager::Existing();
    if (current && !current->ad) {
        // No ad ever shows on this platform: there is nothing to buy away.
        engine::Log::Line("remove ads: this platform shows no ads; no payment asked for");
        Fw::Msg(engine::Localization::Shared().Translate("NoAdsToRemove"));
        return;
    }
    engine::Handle<DrawView> self(this);
    AdManager::I()->ShowPay([self](bool success) {
        if (!success)
            return;
        if (AdManager* bridge = AdManager::Existing())
            bridge->setIsPayRemoveAd(true);
        if (self)
            self->RefreshBtnNoAd();
    });
}

void DrawView::RefreshBtnNoAd() {
    const AdManager* bridge = AdManager::Existing();
    Show(btnNoAd, !(bridge && bridge->IsPayRemoveAd()));
}

void DrawView::OnBtnRefresh() {
    fightAwaitsFiles_ = false;  // that fight was for the drawing that goes
    LogLevelEvent("lv_{0}_again");
    AdManager::I()->ShowInterstitial("again", "");
    if (GameManager::I && GameManager::I->player) {
        const std::vector<int> current{GameManager::I->player->Id};
        const CreatureDb& next =
            CreatureConf::list.at(static_cast<std::size_t>(CreatureConf::GetRandomId(&current)));
        GameManager::I->player = &next;
        GameManager::I->icon = next.Icon;
    }
    if (DrawCanvas::I) {
        DrawCanvas::I->Refresh();
        if (DrawCanvas::I->guide)
            DrawCanvas::I->guide->SetActive(false);
    }
}

void DrawView::OnBtnUndo() {
    if (DrawCanvas* canvas = DrawCanvas::I.Get())
        canvas->RemoveLastLine();
}

void DrawView::OnBtnSelect() {
    if (TestSwitch())
        OpenDialog(PageConf::SelectDialog);
}

void DrawView::OnBtnSelectMy() {
    if (TestSwitch())
        OpenDialog(PageConf::SelectMyDialog);
}

void DrawView::OnBtnSketchbook() {
    OpenDialog(PageConf::SketchbookDialog);
}

void DrawView::OnBtnEnv() {
    if (TestSwitch())
        OpenDialog(PageConf::EnvDialog);
}
