#pragma once

#include <functional>
#include <string>
#include <utility>

#include "framework/event_call_back.h"
#include "framework/event_manager.h"

// A listener on the event bus for as long as this handle holds it: Reset, destruction or
// assigning another takes it off. Moving hands the listener on; the moved-from handle holds
// nothing.
class EventSubscription {
  public:
    EventSubscription() = default;

    template <class... A>
    EventSubscription(const std::string& eventType, const EventCallBack<A...>& callBack)
        : off_([eventType, callBack] { EventManager::Off(eventType, callBack); }) {
        EventManager::On(eventType, callBack);
    }

    EventSubscription(EventSubscription&& other) noexcept : off_(std::exchange(other.off_, {})) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    // A fault in taking the listener off is logged: a destructor must not throw.
    ~EventSubscription();

    // Takes the listener off now; a bus error comes to the caller. Nothing when empty.
    void Reset();
    explicit operator bool() const { return static_cast<bool>(off_); }

  private:
    std::function<void()> off_;
};
