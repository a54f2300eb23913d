/*
 * Sorts raw pointer and key changes into per-step edges and held states. Push and PushKey hand
 * each change to Take, which either parks it in waiting_ or delivers it; delivery first asks
 * Swallowed, then Apply updates the sets and flags that the getters read. BeginFrame must run
 * before a step's changes are pushed, because it clears the edges and puts the parked changes
 * through the same tests.
 */
#include "engine/input.h"

namespace engine {
namespace {

bool SameSource(const std::variant<PointerEvent, KeyChange>& a,
                const std::variant<PointerEvent, KeyChange>& b) {
    if (a.index() != b.index())
        return false;
    if (const auto* e = std::get_if<PointerEvent>(&a))
        return e->finger == std::get<PointerEvent>(b).finger;
    return std::get<KeyChange>(a).key == std::get<KeyChange>(b).key;
}

}  // namespace

void Input::BeginFrame() {
    events_.clear();
    primaryDown_ = false;
    primaryUp_ = false;
    pressed_.clear();
    released_.clear();
    fingersPressed_.clear();
    // The queue is moved out and rebuilt, since MustWait looks at waiting_ to keep later changes
    // of a source behind an earlier one. The pressed sets are cleared above, or a parked release
    // would be parked again. With up, down, up of one key parked, this step takes the up and the
    // down, and the last up waits for the next.
    std::deque<Change> waited = std::move(waiting_);
    waiting_.clear();
    const bool burst = waited.size() > kMostWaiting;
    for (const Change& change : waited) {
        if (!burst && MustWait(change))
            waiting_.push_back(change);
        else
            Deliver(change);
    }
}

void Input::Push(const PointerEvent& event) {
    Take(event);
}

void Input::PushKey(const std::string& key, bool down) {
    Take(KeyChange{key, down});
}

void Input::Take(const Change& change) {
    if (MustWait(change))
        waiting_.push_back(change);
    else
        Deliver(change);
}

void Input::Deliver(const Change& change) {
    if (!Swallowed(change))
        std::visit([this](const auto& c) { Apply(c); }, change);
}

bool Input::MustWait(const Change& change) const {
    return Releases(change) || Waiting(change);
}

bool Input::Waiting(const Change& change) const {
    for (const Change& w : waiting_) {
        if (SameSource(w, change))
            return true;
    }
    return false;
}

bool Input::Releases(const Change& change) const {
    if (const auto* e = std::get_if<PointerEvent>(&change))
        return e->phase == PointerPhase::Up && fingersPressed_.contains(e->finger);
    const auto& k = std::get<KeyChange>(change);
    return !k.down && pressed_.contains(k.key);
}

bool Input::Swallowed(const Change& change) {
    if (const auto* e = std::get_if<PointerEvent>(&change)) {
        if (e->phase == PointerPhase::Down && covered_ && !fingersHeld_.contains(e->finger)) {
            swallowedFingers_.insert(e->finger);
            return true;
        }
        // Moves of a swallowed finger are dropped as well, up to and including its release, even
        // if the screen is uncovered meanwhile.
        if (!swallowedFingers_.contains(e->finger))
            return false;
        if (e->phase == PointerPhase::Up)
            swallowedFingers_.erase(e->finger);
        return true;
    }
    const auto& k = std::get<KeyChange>(change);
    if (k.down && covered_ && !held_.contains(k.key)) {
        swallowedKeys_.insert(k.key);
        return true;
    }
    return !k.down && swallowedKeys_.erase(k.key) > 0;
}

void Input::Apply(const PointerEvent& event) {
    events_.push_back(event);
    if (event.phase == PointerPhase::Down) {
        fingersHeld_.insert(event.finger);
        fingersPressed_.insert(event.finger);
    } else if (event.phase == PointerPhase::Up) {
        fingersHeld_.erase(event.finger);
    }
    if (event.finger != 0)
        return;
    primaryPosition_ = event.position;
    if (event.phase == PointerPhase::Down) {
        primaryDown_ = true;
        primaryHeld_ = true;
    } else if (event.phase == PointerPhase::Up) {
        primaryUp_ = true;
        primaryHeld_ = false;
    }
}

void Input::Apply(const KeyChange& change) {
    if (change.down) {
        // A repeated down of a held key inserts nothing, so it makes no second press edge.
        if (held_.insert(change.key).second)
            pressed_.insert(change.key);
    } else if (held_.erase(change.key) > 0) {
        released_.insert(change.key);
    }
}

}  // namespace engine
