/*
 * Flies one coin through two timed phases. Init places it, picks a random scatter point and two
 * deadlines and raises status; Update then moves it towards to1 until time1 and to2 until time2,
 * when it plays the sound and hides the object.
 */
#include "ui/earn_single.h"

#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "services/audio_manager.h"

engine::RectTransform* EarnSingle::Rect() {
    if (!rt)
        rt = gameObject().GetComponent<engine::RectTransform>();
    return rt.Get();
}

float EarnSingle::Now() const {
    return static_cast<float>(world().time().time);
}

void EarnSingle::Init(float x, float y, engine::Vec2 from) {
    engine::RectTransform* r = Rect();
    to2 = {x, y};
    // Must come before start is read below, since the scatter point is measured from there.
    if (r)
        r->SetAnchoredPosition(from);
    time0 = Now();
    time1 = time0 + 0.5f + engine::Random::Value() * 0.5f;
    const engine::Vec2 direction = engine::Random::InsideUnitCircle();
    const float reach = engine::Random::Value() * 150 + 150;
    const engine::Vec2 start = r ? r->anchoredPosition() : engine::Vec2{};
    to1 = {start.x + direction.x * reach, start.y + direction.y * reach};
    time2 = time1 + 0.5f + engine::Random::Value() * 0.5f;
    status = true;
}

void EarnSingle::Update() {
    if (!status)
        return;
    engine::RectTransform* r = Rect();
    const float now = Now();
    if (now >= time2 || !r) {
        status = false;
        if (AudioManager::I)
            AudioManager::I->PlayEffect("earn_coin", false);
        gameObject().SetActive(false);
        return;
    }
    const engine::Vec2 target = now < time1 ? to1 : to2;
    const float fraction = now < time1 ? kScatterStep : kFlightStep;
    const engine::Vec2 p = r->anchoredPosition();
    // Covers a share of the remaining gap: 100 units away, the flight step moves 5, then 4.75, so
    // the coin slows as it nears and time2, not arrival, ends the flight.
    r->SetAnchoredPosition({p.x + (target.x - p.x) * fraction, p.y + (target.y - p.y) * fraction});
}
