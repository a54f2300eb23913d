// Replay files: any text parses without a crash into events in time order, every one at a
// finite time and, for the pointer, at a finite point.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input_replay.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietLog log;
    log.lines.clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto events = engine::ParseReplay(text, "fuzz");
    double last = -INFINITY;
    for (const engine::ReplayEvent& e : events) {
        if (!std::isfinite(e.time) || e.time < last || !std::isfinite(e.x) || !std::isfinite(e.y))
            std::abort();
        last = e.time;
    }
    return 0;
}
