#pragma once

#include <cxxabi.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/object.h"

// Readable names of callback argument types, for the bus's error messages.
template <class T>
struct EventArgName {
    static std::string Get() {
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> readable(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
        return status == 0 && readable ? std::string(readable.get()) : typeid(T).name();
    }
};
template <>
struct EventArgName<int> {
    static std::string Get() { return "int"; }
};
template <>
struct EventArgName<float> {
    static std::string Get() { return "float"; }
};
template <>
struct EventArgName<double> {
    static std::string Get() { return "double"; }
};
template <>
struct EventArgName<bool> {
    static std::string Get() { return "bool"; }
};
template <>
struct EventArgName<std::string> {
    static std::string Get() { return "string"; }
};

// What a callback names: a target object and one of its methods, or a free function, or a
// one-off callable. Two callbacks are the same listener exactly when these agree.
struct EventCallBackIdentity {
    const void* target = nullptr;
    std::type_index kind = typeid(void);
    std::array<unsigned char, 16> method{};
    // Set for scene objects and components: a stale listener then never equals one made
    // for a new object that reuses the address, and its target's death can be seen.
    bool tracked = false;
    engine::ObjectId object{};

    friend bool operator==(const EventCallBackIdentity&, const EventCallBackIdentity&) = default;

    template <class M>
    static EventCallBackIdentity Of(const void* target, M method) {
        static_assert(sizeof(M) <= sizeof(EventCallBackIdentity::method));
        EventCallBackIdentity identity;
        identity.target = target;
        identity.kind = typeid(M);
        std::memcpy(identity.method.data(), &method, sizeof(M));
        return identity;
    }

    // A member of `target`; `self` is the target seen as the method's class.
    template <class T, class M>
    static EventCallBackIdentity OfMember(const T* target, const void* self, M method) {
        EventCallBackIdentity identity = Of(self, method);
        if constexpr (std::derived_from<T, engine::Object>) {
            identity.tracked = true;
            if (target)
                identity.object = static_cast<const engine::Object*>(target)->id();
        }
        return identity;
    }

    static EventCallBackIdentity Unique() {
        struct UniqueTag {};
        static std::uint64_t counter = 0;
        EventCallBackIdentity identity = Of(nullptr, ++counter);
        identity.kind = typeid(UniqueTag);
        return identity;
    }

    // False once a tracked target is destroyed (a null one never lived).
    bool TargetAlive() const { return !tracked || engine::Object::Lookup(object) != nullptr; }
};

// A listener of the event bus taking the arguments Args. It calls through the target's
// address; for a scene object or component it first checks the target's id, so a destroyed
// one is never called. Any other target must be taken off the bus before it dies.
template <class... Args>
class EventCallBack {
  public:
    using Function = std::function<void(Args...)>;

    // `target->*method`; equal to every other callback made for the same object and method.
    template <class T, class C, class... P>
    requires std::derived_from<T, C> && std::is_invocable_v<void (C::*)(P...), C*, Args...>
    static EventCallBack Of(T* target, void (C::*method)(P...)) {
        C* self = target;
        return EventCallBack(EventCallBackIdentity::OfMember(target, self, method),
                             [self, method](Args... args) { (self->*method)(args...); });
    }

    template <class T, class C, class... P>
    requires std::derived_from<T, C> &&
        std::is_invocable_v<void (C::*)(P...) const, const C*, Args...>
    static EventCallBack Of(const T* target, void (C::*method)(P...) const) {
        const C* self = target;
        return EventCallBack(EventCallBackIdentity::OfMember(target, self, method),
                             [self, method](Args... args) { (self->*method)(args...); });
    }

    // A free function; equal to every callback made for the same function.
    static EventCallBack Of(void (*function)(Args...)) {
        return EventCallBack(EventCallBackIdentity::Of(nullptr, function), function);
    }

    // A callable with an identity of its own: only copies of this callback equal it.
    static EventCallBack Unique(Function function) {
        return EventCallBack(EventCallBackIdentity::Unique(), std::move(function));
    }

    // Does nothing once the target is destroyed.
    void operator()(Args... args) const {
        if (Alive())
            function_(args...);
    }
    bool Alive() const { return identity_.TargetAlive(); }

    friend bool operator==(const EventCallBack& a, const EventCallBack& b) {
        return a.identity_ == b.identity_;
    }

    static std::string TypeName() {
        if constexpr (sizeof...(Args) == 0) {
            return "EventCallBack";
        } else {
            std::string name = "EventCallBack<";
            bool first = true;
            ((name += (first ? "" : ", ") + EventArgName<Args>::Get(), first = false), ...);
            return name + ">";
        }
    }

  private:
    EventCallBack(EventCallBackIdentity identity, Function function)
        : identity_(identity), function_(std::move(function)) {}

    EventCallBackIdentity identity_;
    Function function_;
};
