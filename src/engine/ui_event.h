#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. Listeners may be added or removed
// while the event is being invoked: an invocation calls the listeners present when it began,
// except those removed meanwhile.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    std::size_t AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(std::size_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (Present(e.id))
                e.fn(args...);
        }
    }

  private:
    struct Entry {
        std::size_t id = 0;
        Listener fn;
    };
    bool Present(std::size_t id) const {
        for (const Entry& e : listeners_) {
            if (e.id == id)
                return true;
        }
        return false;
    }
    std::vector<Entry> listeners_;
    std::size_t lastId_ = 0;
};

}  // namespace engine
