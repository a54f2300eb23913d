#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/options.h"
#include "engine/input_replay.h"

namespace app {

// Game seconds a headless run lasts when the command line names no length.
constexpr double kDefaultHeadlessSeconds = 10;

// The session settings the command line asks for, with the data folder opened (in memory,
// with a log line, when it cannot be).
SessionConfig SessionConfigFor(const Options& options);

// The replay named on the command line: no events when none is named; `failed` (with a log
// line) when the file cannot be read.
struct ReplayLoad {
    std::optional<std::vector<engine::ReplayEvent>> events;
    bool failed = false;
};
ReplayLoad LoadReplay(const Options& options);

// Runs the game at exactly 1/60 s a frame, drawing offscreen only when screenshots are
// asked for; with --autoplay, until the bot has played its levels (exit code 1 when the game
// is stuck). Returns the exit code.
int RunHeadless(const Options& options);

}  // namespace app
