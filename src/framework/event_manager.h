#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/event_call_back.h"

// Misuse of the event bus: adding or removing a listener of the wrong type, or removing
// from a name that has none.
class EventBusError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The process-wide event bus: event name -> ordered listeners of one callback type.
// Listener lists are values; every change stores a new list, so an emit that is running
// keeps calling the list it started with.
// A listener whose scene object or component is destroyed is never called and is dropped
// at the next emit of its name; other targets must be taken off (Off) before they die.
class EventManager {
  public:
    template <class... A>
    static void On(const std::string& eventType, const EventCallBack<A...>& callBack) {
        AddListener(eventType, callBack);
        std::vector<EventCallBack<A...>> list = Listeners<A...>(eventType);
        list.push_back(callBack);
        Store(eventType, std::move(list));
    }

    // The remover stays in the list for good, so the name's entry is never dropped.
    template <class... A>
    static void Once(const std::string& eventType, const EventCallBack<A...>& callBack) {
        AddListener(eventType, callBack);
        const auto remover =
            EventCallBack<A...>::Unique([eventType, callBack](A...) { Off(eventType, callBack); });
        std::vector<EventCallBack<A...>> list = Listeners<A...>(eventType);
        list.push_back(callBack);
        list.push_back(remover);
        Store(eventType, std::move(list));
    }

    template <class... A>
    static void Off(const std::string& eventType, const EventCallBack<A...>& callBack) {
        RemoveListener(eventType, callBack);
        std::vector<EventCallBack<A...>> list = Listeners<A...>(eventType);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it == callBack) {
                list.erase(std::next(it).base());
                break;
            }
        }
        Store(eventType, std::move(list));
        OnRemoveListener(eventType);
    }

    // Arguments are typed explicitly (Emit<int>("name", 1)), so a literal never picks
    // a callback type by accident. Listeners of another type are not called.
    template <class... A>
    static void Emit(const std::string& eventType, std::type_identity_t<A>... args) {
        const std::shared_ptr<const std::vector<EventCallBack<A...>>> snapshot =
            Snapshot<A...>(eventType);
        if (!snapshot)
            return;
        DropDead(eventType, *snapshot);
        // Each call checks its target first: an earlier listener may destroy a later one's.
        for (const EventCallBack<A...>& callBack : *snapshot)
            callBack(args...);
    }

    template <class... A>
    static void AddListener(const std::string& eventType, const EventCallBack<A...>&) {
        CheckAdd(eventType, typeid(EventCallBack<A...>), EventCallBack<A...>::TypeName());
    }

    template <class... A>
    static void RemoveListener(const std::string& eventType, const EventCallBack<A...>&) {
        CheckRemove(eventType, typeid(EventCallBack<A...>), EventCallBack<A...>::TypeName());
    }

    // Drops the entry of eventType when its list is empty; the entry must exist.
    static void OnRemoveListener(const std::string& eventType);

    // False once the bus is torn down at the program's exit.
    static bool Alive();

    // Takes off, without a word, every listener whose target is destroyed, and forgets the
    // names left with none: what a game that has ended leaves on the bus, so that the next
    // game of the process finds the bus as the first one did. Live listeners stay.
    static void ForgetTheDead();

  private:
    struct Entry {
        std::type_index type = typeid(void);
        // Null when the list is empty; otherwise a std::vector<callback of `type`>.
        std::shared_ptr<const void> list;
        // Listeners of `type` were dropped because their targets died. The checks go on as
        // if they were still listed, so dropping never changes what On and Off accept.
        bool heldDropped = false;
        // Takes the dead off `list`, for its type; set whenever a list is stored.
        void (*forgetDead)(Entry&) = nullptr;

        bool Holds() const { return list || heldDropped; }
    };
    using Table = std::map<std::string, Entry, std::less<>>;

    static Table& _eventDic();
    static void CheckAdd(const std::string& eventType, std::type_index type,
                         const std::string& typeName);
    static void CheckRemove(const std::string& eventType, std::type_index type,
                            const std::string& typeName);
    static void NoteDropped(const std::string& eventType, std::size_t count);

    // Stores `current`, the entry's list, without the listeners whose targets are gone.
    template <class... A>
    static void DropDead(const std::string& eventType,
                         const std::vector<EventCallBack<A...>>& current) {
        const auto alive = [](const EventCallBack<A...>& callBack) { return callBack.Alive(); };
        if (std::all_of(current.begin(), current.end(), alive))
            return;
        std::vector<EventCallBack<A...>> live;
        std::copy_if(current.begin(), current.end(), std::back_inserter(live), alive);
        const std::size_t dropped = current.size() - live.size();
        Store(eventType, std::move(live));
        NoteDropped(eventType, dropped);
    }

    template <class... A>
    static void ForgetDead(Entry& entry) {
        const auto& current =
            *static_cast<const std::vector<EventCallBack<A...>>*>(entry.list.get());
        std::vector<EventCallBack<A...>> live;
        std::copy_if(current.begin(), current.end(), std::back_inserter(live),
                     [](const EventCallBack<A...>& callBack) { return callBack.Alive(); });
        if (live.size() == current.size())
            return;
        entry.list =
            live.empty()
                ? nullptr
                : std::make_shared<const std::vector<EventCallBack<A...>>>(std::move(live));
    }

    template <class... A>
    static std::shared_ptr<const std::vector<EventCallBack<A...>>> Snapshot(
        const std::string& eventType) {
        const Table& table = _eventDic();
        const auto found = table.find(eventType);
        if (found == table.end() || !found->second.list)
            return nullptr;
        if (found->second.type != typeid(EventCallBack<A...>))
            return nullptr;
        return std::static_pointer_cast<const std::vector<EventCallBack<A...>>>(found->second.list);
    }

    template <class... A>
    static std::vector<EventCallBack<A...>> Listeners(const std::string& eventType) {
        const auto snapshot = Snapshot<A...>(eventType);
        return snapshot ? *snapshot : std::vector<EventCallBack<A...>>{};
    }

    template <class... A>
    static void Store(const std::string& eventType, std::vector<EventCallBack<A...>> list) {
        Entry& entry = _eventDic()[eventType];
        if (list.empty()) {
            entry.list = nullptr;
            return;
        }
        entry.type = typeid(EventCallBack<A...>);
        entry.list = std::make_shared<const std::vector<EventCallBack<A...>>>(std::move(list));
        entry.forgetDead = &ForgetDead<A...>;
    }
};
