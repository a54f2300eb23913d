/*
 * Registers each live object in one shared slot table, so that an id can be checked before its
 * pointer is used. Construction takes a freed slot or appends one, destruction frees it, and
 * Lookup compares generations.
 */
#include "engine/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null id
    std::vector<std::uint32_t> free;
};

Table& Slots() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() {
    Table& t = Slots();
    std::uint32_t slot = 0;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = this;
    id_ = {slot, t.slots[slot].generation};
}

Object::~Object() {
    Table& t = Slots();
    Slot& s = t.slots[id_.slot];
    s.object = nullptr;
    // Makes old ids stale before the slot is reused: after {5, 1} dies, the next object there gets
    // {5, 2}.
    ++s.generation;
    t.free.push_back(id_.slot);
}

Object* Object::Lookup(ObjectId id) {
    if (id.slot == 0)
        return nullptr;
    const Table& t = Slots();
    if (id.slot >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
