#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

// The targets' input makes the game log on almost every run: lines are kept for the checks,
// not printed, so that the fuzzer's own report stays readable.
struct QuietLog {
    QuietLog() {
        engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    std::vector<std::string> lines;
};
