/*
 * Passes messages from posting threads to the draining one through a vector guarded by a mutex.
 */
#include "engine/native_messages.h"

#include <utility>

namespace engine {

void NativeMessageQueue::Post(std::string objectName, std::string method, std::string argument) {
    const std::lock_guard lock(mutex_);
    pending_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

std::vector<NativeMessage> NativeMessageQueue::Drain() {
    std::vector<NativeMessage> out;
    const std::lock_guard lock(mutex_);
    // Swapping moves no messages one by one, so posters wait only briefly.
    out.swap(pending_);
    return out;
}

}  // namespace engine
