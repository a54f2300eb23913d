/*
 * Ends a listener's stay on the bus by running the stored removal at most once.
 */
#include "framework/event_subscription.h"

#include <exception>
#include <string>

#include "engine/log.h"

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        // Its destructor takes the old listener off and logs a bus error, so nothing escapes this
        // noexcept function.
        EventSubscription leaving(std::move(*this));
        off_ = std::exchange(other.off_, {});
    }
    return *this;
}

EventSubscription::~EventSubscription() {
    try {
        Reset();
    } catch (const std::exception& e) {
        engine::Log::Line(std::string("EventSubscription: ") + e.what());
    }
}

void EventSubscription::Reset() {
    const std::function<void()> off = std::exchange(off_, {});
    // At exit the bus may already be gone, with every listener it held.
    if (off && EventManager::Alive())
        off();
}
