/*
 * Forwards a component's requests to the world its owner belongs to, so all but
 * NoteStructureChange and a SetEnabled without change need an owner.
 */
#include "engine/component.h"

#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine {

World& Component::world() const {
    return owner_->world();
}

void Component::NoteStructureChange() const {
    if (owner_)
        owner_->world().NoteStructureChange();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    NoteStructureChange();
    if (owner_ && owner_->activeInHierarchy())
        world().Refresh(*owner_);
    // Clearing live_ before OnDisable makes isActiveAndEnabled() already false inside it, and a
    // nested SetEnabled(false) cannot call it twice.
    if (!enabled && live_) {
        live_ = false;
        OnDisable();
    }
}

void Component::Destroy() {
    world().QueueDestroy(*this);
}

bool Component::OnMessage(std::string_view, const std::string&) {
    return false;
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    // The scheduler gets an absolute game time: 3 seconds asked at 12 gives 15.
    world().scheduler().Invoke(*this, std::move(fn), world().time().time + seconds);
}

void Component::StartRoutine(Routine routine) {
    world().scheduler().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    world().scheduler().StopAllRoutines(*this);
}

}  // namespace engine
