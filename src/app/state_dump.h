#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The game state by its own field names; null where nothing is set yet.
nlohmann::ordered_json StateSnapshot();
// Writes the snapshot to `file`; false with a log line when it cannot.
bool WriteStateDump(const std::string& file);

}  // namespace app
