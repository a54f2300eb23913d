#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/world.h"

// Pointer and key changes a test queues, delivered at the start of the world's next frame.
class QueuedInput {
  public:
    // Becomes the world's input poller; must outlive the world's frames.
    void Attach(engine::World& world) {
        world.SetInputPoller([this, &world] { Deliver(world.input()); });
    }
    void push_back(const engine::PointerEvent& event) { pointers_.push_back(event); }
    void PushKey(std::string key, bool down) { keys_.emplace_back(std::move(key), down); }

  private:
    void Deliver(engine::Input& input) {
        for (const auto& e : pointers_)
            input.Push(e);
        pointers_.clear();
        for (const auto& [key, down] : keys_)
            input.PushKey(key, down);
        keys_.clear();
    }

    std::vector<engine::PointerEvent> pointers_;
    std::vector<std::pair<std::string, bool>> keys_;
};
