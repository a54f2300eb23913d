#pragma once

#include <string>

// Writes the compiled outline table as JSON, {"Bat": [[x, y], ...], ...}, in table order, so that
// tools and reviewers read exactly what the game uses. Logs and returns false when the file
// cannot be written.
bool WriteOutlinesJson(const std::string& file);
