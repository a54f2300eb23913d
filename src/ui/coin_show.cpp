/*
 * Moves the shown number towards the balance: RefreshUI sets the target and the step, and Update
 * adds the step each tick until the target is reached. It listens for changes only while enabled.
 */
#include "ui/coin_show.h"

#include <cmath>

#include "engine/scene_object.h"
#include "framework/event_call_back.h"
#include "framework/event_conf.h"
#include "framework/event_subscription.h"
#include "framework/number_text.h"
#include "game/game_manager.h"

namespace {
constexpr float kCountTicks = 60;
}

float CoinShow::StepFor(float from, float target) {
    const float step = (target - from) / kCountTicks;
    // Rounding away from zero keeps small differences moving: 30 coins give 0.5, so a step of 1
    // and 30 ticks.
    if (step > 0)
        return std::ceil(step);
    if (step < 0)
        return std::floor(step);
    return 0;
}

void CoinShow::Awake() {
    Txt = gameObject().GetComponentInChildren<engine::Text>(true);
}

void CoinShow::Start() {
    started_ = true;
    RefreshUI();
    Listen();
}

// Coming back after being hidden: the balance may have changed meanwhile, and the display
// must hear later changes too, so it listens again.
void CoinShow::OnEnable() {
    // Until Start has run, enabling does nothing; Start does the first refresh and subscription
    // itself.
    if (!started_)
        return;
    RefreshUI();
    Listen();
}

void CoinShow::OnDisable() {
    refreshListener_.Reset();
}

void CoinShow::Listen() {
    if (!refreshListener_) {
        refreshListener_ = EventSubscription(EventConf::RefreshCoin,
                                             EventCallBack<>::Of(this, &CoinShow::RefreshUI));
    }
}

void CoinShow::RefreshUI() {
    ShowCurrent();
    to = GameManager::I ? GameManager::I->coin() : 0;
    space = StepFor(cur, to);
}

void CoinShow::Update() {
    if (space == 0)
        return;
    cur += space;
    // The last step can overshoot: from 0 to 130 the step is 3, and tick 44 reaches 132, which is
    // set back to 130.
    if ((space > 0 && cur >= to) || (space < 0 && cur <= to)) {
        cur = to;
        space = 0;
    }
    ShowCurrent();
}

void CoinShow::ShowCurrent() {
    if (Txt)
        Txt->SetText(PlainNumber(cur));
}
