#include <utility>

#include "engine/tween.h"
#include "engine/world.h"
#include "framework/time_util.h"

// A real-time sequence with no target: nothing can cancel it, and it runs on a later frame
// even for a duration of zero.
void TimeUtil::SetTimeout(std::function<void()> action, float duration) {
    engine::World::Current()
        .tweens()
        .NewSequence()
        .AppendInterval(duration > 0 ? duration : 0)
        .AppendCallback(std::move(action))
        .SetRealTime();
}
