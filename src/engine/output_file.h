#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path` (created or truncated; a device or a pipe too) and closes it,
// checking every step: empty when all of it was written, else why not ("No space left on
// device"). For outputs a tool asked for, not for the save (see WriteFileAtomically).
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace engine
