#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A message from the native side to the scene object named `objectName`: call `method`
// with one text argument.
struct NativeMessage {
    std::string objectName;
    std::string method;
    std::string argument;

    bool operator==(const NativeMessage&) const = default;
};

// Native callbacks may arrive on any thread; game code runs on the main thread only.
// The native side posts here, and the frame loop drains and delivers once per tick.
class NativeMessageQueue {
  public:
    // Safe from any thread.
    void Post(std::string objectName, std::string method, std::string argument);
    // Main thread: every message posted so far, in posting order; the queue is left empty.
    std::vector<NativeMessage> Drain();

  private:
    std::mutex mutex_;
    std::vector<NativeMessage> pending_;
};

}  // namespace engine
