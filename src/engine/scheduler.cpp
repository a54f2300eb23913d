#include "engine/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    const TimeState& t = World::Current().time();
    h.promise().realTime = realTime;
    h.promise().wakeAt = (realTime ? t.realtime : t.time) + seconds;
    h.promise().suspendedFrame = t.frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    const TimeState& t = World::Current().time();
    h.promise().realTime = false;
    h.promise().wakeAt = 0;
    h.promise().suspendedFrame = t.frameCount;
}

void Scheduler::Invoke(Component& owner, std::function<void()> fn, double dueTime) {
    calls_.push_back(Call{Handle<Component>(owner), dueTime, seq_++, std::move(fn)});
}

bool Scheduler::Resume(Running& running) {
    Routine::Handle h = running.routine.handle();
    h.resume();
    if (h.promise().error) {
        auto error = h.promise().error;
        h.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return !h.done();
}

void Scheduler::StartRoutine(Component& owner, Routine routine) {
    if (routine.done())
        return;
    Running running{Handle<Component>(owner), std::move(routine), seq_++};
    // A routine runs to its first wait at once, like a plain call.
    if (Resume(running))
        routines_.push_back(std::move(running));
}

void Scheduler::StopAllRoutines(const Component& owner) {
    for (auto& r : routines_) {
        if (r.owner.Get() == &owner)
            r.stopped = true;
    }
}

void Scheduler::StopAllRoutines(const SceneObject& object) {
    for (auto& r : routines_) {
        Component* c = r.owner.Get();
        if (c && &c->gameObject() == &object)
            r.stopped = true;
    }
}

void Scheduler::Advance(double now, double realNow, std::uint64_t frame) {
    // Calls due now, earliest first; calls they add wait for the next frame.
    std::vector<Call> due;
    std::vector<Call> later;
    for (auto& c : calls_) {
        if (!c.owner)
            continue;  // lapsed with its component
        (c.due <= now + kTimeEpsilon ? due : later).push_back(std::move(c));
    }
    calls_ = std::move(later);
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    for (auto& c : due) {
        if (!c.owner)
            continue;
        try {
            c.fn();
        } catch (const std::exception& e) {
            Log::Line(std::string("error in a delayed call: ") + e.what());
        }
    }

    // Routines: walk by index, since a resumed routine may start another.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (r.stopped || !r.owner || r.routine.done()) {
            r.stopped = true;
            continue;
        }
        const auto& p = r.routine.handle().promise();
        if (p.suspendedFrame >= frame)
            continue;
        const double clock = p.realTime ? realNow : now;
        if (clock + kTimeEpsilon < p.wakeAt)
            continue;
        bool goesOn = false;
        try {
            goesOn = Resume(routines_[i]);
        } catch (const std::exception& e) {
            Log::Line(std::string("error in a routine: ") + e.what());
        }
        if (!goesOn)
            routines_[i].stopped = true;
    }
    std::erase_if(routines_, [](const Running& r) { return r.stopped; });
}

}  // namespace engine
