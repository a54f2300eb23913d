#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Length in seconds of a RIFF WAVE file held in memory, from its format and data chunks.
// A data chunk that claims more bytes than the file holds (a cut-off recording) counts only
// what is there. Nullopt when the bytes are not a WAVE file.
std::optional<double> WavLength(std::string_view bytes);
// The same from the start of a file `fileSize` bytes long: the chunks up to the data
// chunk's header must be in `head`, or the answer is nullopt.
std::optional<double> WavLength(std::string_view head, std::uint64_t fileSize);

}  // namespace engine
