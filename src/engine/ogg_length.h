#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Length in seconds of an Ogg Vorbis file held in memory: the last granule position of the
// first logical stream over the sample rate of its identification header. Page checksums
// are not verified: this is a length estimate, never a decode. Nullopt when the bytes are
// not Ogg Vorbis or hold no audio position.
std::optional<double> OggVorbisLength(std::string_view bytes);

}  // namespace engine
