#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

// Delayed calls and routines, each bound to a component: they lapse with it.
class Scheduler {
  public:
    void Invoke(Component& owner, std::function<void()> fn, double dueTime);
    void StartRoutine(Component& owner, Routine routine);
    void StopAllRoutines(const Component& owner);
    void StopAllRoutines(const SceneObject& object);
    // Runs the calls due at game time `now` and resumes the routines due (game or real time).
    void Advance(double now, double realNow, std::uint64_t frame);

    std::size_t pendingCalls() const { return calls_.size(); }
    std::size_t runningRoutines() const { return routines_.size(); }

  private:
    struct Call {
        Handle<Component> owner;
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    struct Running {
        Handle<Component> owner;
        Routine routine;
        std::uint64_t seq;
        bool stopped = false;
    };
    // Resumes once; false when the routine has finished.
    static bool Resume(Running& running);

    std::vector<Call> calls_;
    std::vector<Running> routines_;
    std::uint64_t seq_ = 0;
};

}  // namespace engine
