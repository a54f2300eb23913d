#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A message from the native side to a scene object, by names.
struct NativeMessage {
    std::string objectName;
    std::string method;
    std::string argument;
};

// Posted from any thread; drained on the main thread once a frame.
class NativeMessageQueue {
  public:
    void Post(std::string objectName, std::string method, std::string argument);
    std::vector<NativeMessage> Drain();

  private:
    std::mutex mutex_;
    std::vector<NativeMessage> pending_;
};

}  // namespace engine
