#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Length in seconds of a RIFF WAVE file held in memory, from its format and data chunks.
// A data chunk that claims more bytes than the file holds (a cut-off recording) counts only
// what is there. Nullopt when the bytes are not a WAVE file.
std::optional<double> WavLength(std::string_view bytes);

}  // namespace engine
