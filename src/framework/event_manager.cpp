/*
 * Keeps the bus's one table, from event name to listener list, and does the work that needs no
 * callback type. The header's templates run a type check here before they change a list, then
 * store a new one; Off finally drops an entry left empty.
 */
#include "framework/event_manager.h"

#include <iterator>
#include <string>

#include "engine/log.h"

namespace {

// A plain flag stays readable after every static object is destroyed.
bool busGone = false;

struct GoneMark {
    GoneMark() = default;
    GoneMark(const GoneMark&) = delete;
    GoneMark& operator=(const GoneMark&) = delete;
    ~GoneMark() { busGone = true; }
};

}  // namespace

EventManager::Table& EventManager::_eventDic() {
    static Table table;
    // Made after the table, so it goes just before it.
    static const GoneMark mark;
    return table;
}

bool EventManager::Alive() {
    return !busGone;
}

void EventManager::CheckAdd(const std::string& eventType, std::type_index type,
                            const std::string& typeName) {
    // A new name gets an empty entry, which accepts any type; Store sets the type once a list
    // exists.
    Table& table = _eventDic();
    const auto found = table.try_emplace(eventType).first;
    if (!found->second.Holds())
        return;
    if (found->second.type != type) {
        throw EventBusError("尝试为事件" + eventType + "添加不同类型的委托" + typeName);
    }
}

void EventManager::CheckRemove(const std::string& eventType, std::type_index type,
                               const std::string& typeName) {
    const Table& table = _eventDic();
    const auto found = table.find(eventType);
    if (found == table.end()) {
        throw EventBusError("移除监听错误：" + eventType + "没有时间码");
    }
    if (!found->second.Holds()) {
        throw EventBusError("移除监听错误：事件" + eventType + "没有对应的委托");
    }
    if (found->second.type != type) {
        throw EventBusError("移除监听错误：尝试为事件" + eventType +
                            "移除不同的类型的委托，移除的对象为" + typeName);
    }
}

void EventManager::OnRemoveListener(const std::string& eventType) {
    Table& table = _eventDic();
    const auto found = table.find(eventType);
    if (found == table.end()) {
        throw std::out_of_range("EventManager: no entry for event \"" + eventType + "\"");
    }
    // An entry whose listeners were dropped as dead stays, since heldDropped makes Holds true.
    if (!found->second.Holds())
        table.erase(found);
}

void EventManager::ForgetTheDead() {
    Table& table = _eventDic();
    for (auto it = table.begin(); it != table.end();) {
        Entry& entry = it->second;
        if (entry.list && entry.forgetDead)
            entry.forgetDead(entry);
        // erase returns the next iterator, so the walk survives the removal. Entries kept only by
        // heldDropped go too, which frees the name for another type.
        it = entry.list ? std::next(it) : table.erase(it);
    }
}

void EventManager::NoteDropped(const std::string& eventType, std::size_t count) {
    // Runs after DropDead has stored the shorter list. If that list is empty, this flag alone
    // keeps the type binding, and a later Off of a dropped listener passes CheckRemove.
    _eventDic()[eventType].heldDropped = true;
    engine::Log::Line("EventManager: dropped " + std::to_string(count) + " listener(s) of \"" +
                      engine::Log::Printable(eventType) + "\" whose targets are destroyed");
}
