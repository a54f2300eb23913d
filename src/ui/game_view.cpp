#include "ui/game_view.h"

#include "engine/log.h"
#include "engine/world.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "framework/page_conf.h"
#include "framework/time_util.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "services/audio_manager.h"
#include "ui/open_dialog.h"

namespace {

using Group = std::vector<engine::Handle<engine::SceneObject>>;

void SetShown(const Group& group, bool shown) {
    for (const auto& o : group) {
        if (o)
            o->SetActive(shown);
    }
}

bool TestSwitch() {
    return GameManager::I && GameManager::I->IsPld;
}

// Which group of controls shows: true Btn1List, false Btn0List.
bool SecondGroup() {
    return !GameManager::I || GameManager::I->IsShowButton;
}

}  // namespace

void GameView::Awake() {
    I = this;
    // Before the first frame is drawn, so a player without the test switch never sees it.
    if (btnEnv)
        btnEnv->SetActive(TestSwitch());
}

void GameView::Start() {
    SetShown(Btn0List, false);
    SetShown(Btn1List, false);
    // The timer outlives the view; the handle reads absent once the view is gone.
    engine::Handle<GameView> self(this);
    TimeUtil::SetTimeout(
        [self] {
            if (!self)
                return;
            SetShown(SecondGroup() ? self->Btn1List : self->Btn0List, true);
        },
        kRevealSeconds);
    if (GameManager::I) {
        GameManager::I->gameStep = GameStep::Game;
        GameManager::I->gameStatus = true;
    }
    if (AudioManager::I)
        AudioManager::I->PlayMusic("擂台对战背景bgm");
    if (GameManager::I && GameManager::I->level % 5 == 0)
        Invoke([this] { PlayTipsBossAni(); }, kBossWarningSeconds);
}

// The space bar attacks on a desktop, once the controls are on screen.
void GameView::Update() {
    if (world().input().GetKeyDown("space") && ControlsShown())
        OnBtnAtk();
}

bool GameView::ControlsShown() const {
    for (const Group* group : {&Btn0List, &Btn1List}) {
        for (const auto& o : *group) {
            if (o && o->activeInHierarchy())
                return true;
        }
    }
    return false;
}

void GameView::OnBtnAtk() {
    EventManager::Emit(EventConf::PlayerAtk);
}

void GameView::OnBtnEnv() {
    if (TestSwitch())
        OpenDialog(PageConf::EnvDialog);
}

void GameView::PlayTipsBossAni() {
    if (!tipsBoss)
        return;
    tipsBoss->SetActive(true);
    if (auto* animator = tipsBoss->GetComponent<engine::Animator>())
        animator->Play(kTipsClip);
}

void GameView::HideButton() {
    engine::Log::Line(">>>>>>>>>>>>>>>>>HIDE BUTTON");
    SetShown(Btn0List, false);
    SetShown(Btn1List, true);
}

void GameView::ShowButton() {
    engine::Log::Line(">>>>>>>>>>>>>>>>>SHOW BUTTON");
    SetShown(Btn0List, true);
    SetShown(Btn1List, false);
}
