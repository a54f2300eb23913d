#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Length in seconds of an Ogg Vorbis file held in memory: the last granule position of the
// first logical stream over the sample rate of its identification header. Page checksums
// are not verified: this is a length estimate, never a decode. Nullopt when the bytes are
// not Ogg Vorbis or hold no audio position.
std::optional<double> OggVorbisLength(std::string_view bytes);
// The same from the start of a file (which holds the identification header) and its end
// (which holds the last pages), so that a long file need not be read whole. Nullopt also
// when no audio position of the stream ends in `tail`: then only the whole file can tell.
std::optional<double> OggVorbisLength(std::string_view head, std::string_view tail);

}  // namespace engine
