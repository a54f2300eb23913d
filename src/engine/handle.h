/*
 * Refers to an object by its id instead of by pointer, looking it up afresh at each access, so two
 * calls can give different answers. Get reports absence as null; the dereferencing operators go
 * through Require and throw.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/object.h"

namespace engine {

// A weak reference: reads absent once the named object is destroyed. Never dangles.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    Handle(T& object) : id_(static_cast<const Object&>(object).id()) {}
    // Converts through a lookup, so a handle whose object is gone becomes an empty one instead of
    // keeping the old id.
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
        : Handle(other.Get()) {}

    T* Get() const {
        Object* o = Object::Lookup(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    T& Require() const {
        T* p = Get();
        if (!p)
            throw std::logic_error("use of a handle whose object is destroyed or absent");
        return *p;
    }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

  private:
    ObjectId id_;
};

}  // namespace engine
