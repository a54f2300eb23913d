#pragma once

#include <cstdint>

namespace engine {

// Slot plus generation: a stale id resolves to nothing once its object is gone.
struct ObjectId {
    std::uint32_t slot = 0;  // 0 is the null id
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a handle can name (scene objects and components).
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // The live object with this id, or nullptr.
    static Object* Lookup(ObjectId id);

  private:
    ObjectId id_;
};

}  // namespace engine
