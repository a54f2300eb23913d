#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One JSON object with a text member per entry, in the given order, without blanks.
// A later entry with the same key replaces the earlier value in its first place.
// Throws std::runtime_error when a key or value is not valid UTF-8.
std::string CompactJson(const std::vector<std::pair<std::string, std::string>>& map);

}  // namespace engine
