/*
 * Numbers the steps of a save and passes each to a watcher, or else logs it and kills the process
 * at a chosen one. A watcher takes precedence over the environment variable, and both use the same
 * count.
 */
#include "engine/save_steps.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kKillStepVariable = "INKBRAWL_SAVE_KILL_STEP";

struct StepState {
    int count = 0;
    SaveStepWatcher watcher;
};

StepState& State() {
    static StepState state;
    return state;
}

// The step to die at (0: none, only log), or nullopt when steps are not watched at all.
std::optional<int> KillStepFromEnvironment() {
    const char* text = std::getenv(kKillStepVariable);
    if (text == nullptr)
        return std::nullopt;
    const std::string value(text);
    int step = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), step);
    // Refuses trailing text such as "3x" as well as negative numbers.
    if (error != std::errc() || end != value.data() + value.size() || step < 0) {
        Log::Line(std::string(kKillStepVariable) + "=" + Log::Printable(value) +
                  " is not a step number; save steps are not watched");
        return std::nullopt;
    }
    return step;
}

}  // namespace

void SaveStep(std::string_view what, std::string_view detail) {
    StepState& state = State();
    const int step = ++state.count;
    if (state.watcher) {
        state.watcher(step, what);
        return;
    }
    // Read once, at the first step without a watcher.
    static const std::optional<int> killStep = KillStepFromEnvironment();
    if (!killStep)
        return;
    std::string line = "save step " + std::to_string(step) + ": " + std::string(what);
    if (!detail.empty())
        line += " " + std::string(detail);
    // Counting starts at 1, so 0 matches no step and just logs.
    if (step != *killStep) {
        Log::Line(line);
        return;
    }
    Log::Line(line + " (killed here)");
    // SIGKILL cannot be caught, so no destructor or cleanup runs, as in a sudden death.
    std::raise(SIGKILL);
}

SaveStepWatcher SetSaveStepWatcher(SaveStepWatcher watcher) {
    StepState& state = State();
    // The next step is number 1 again; the old watcher is returned so the caller can put it back.
    state.count = 0;
    SaveStepWatcher previous = std::move(state.watcher);
    state.watcher = std::move(watcher);
    return previous;
}

}  // namespace engine
