/*
 * Animates the scale with one routine at a time: each pointer event stops the routines of this
 * object before starting its own, so a press and a release never pull against each other.
 */
#include "ui/btn_scale_effect.h"

#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/world.h"

void BtnScaleEffect::OnPointerDown(const engine::PointerData&) {
    world().scheduler().StopAllRoutines(gameObject());
    StartRoutine(ChangeScaleRoutine(1, _downScale, _downDuration));
}

void BtnScaleEffect::OnPointerUp(const engine::PointerData&) {
    world().scheduler().StopAllRoutines(gameObject());
    // Starting from the current scale avoids a jump when the release comes early, say at 1.1.
    StartRoutine(ChangeScaleRoutine(gameObject().localScale().x, 1, _upDuration));
}

engine::Routine BtnScaleEffect::ChangeScaleRoutine(float beginScale, float endScale,
                                                   float duration) {
    float t = 0;
    while (t < duration) {
        const float s = beginScale + (endScale - beginScale) * t / duration;
        gameObject().SetLocalScale({s, s, s});
        t += engine::Time::fixedDeltaTime();
        co_await engine::NextFrame{};
    }
    // Lands exactly on the end scale; a duration of zero skips the loop, and its division, and
    // comes straight here.
    gameObject().SetLocalScale({endScale, endScale, endScale});
}

void BtnScaleEffect::OnDisable() {
    gameObject().SetLocalScale({1, 1, 1});
}
