#include "engine/native_messages.h"

#include <utility>

namespace engine {

void NativeMessageQueue::Post(std::string objectName, std::string method, std::string argument) {
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

std::vector<NativeMessage> NativeMessageQueue::Drain() {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_, {});
}

}  // namespace engine
