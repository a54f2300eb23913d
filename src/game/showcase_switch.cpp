/*
 * Keeps one process-wide callback, created on first use, and asks it anew at each query.
 */
#include "game/showcase_switch.h"

#include <utility>

namespace {

std::function<bool()>& Source() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool IsPldEnabled() {
    return Source() && Source()();
}

std::function<bool()> SetIsPldSource(std::function<bool()> source) {
    return std::exchange(Source(), std::move(source));
}
