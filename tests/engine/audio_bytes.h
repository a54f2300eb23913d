#pragma once

#include <cstdint>
#include <string>

// Small audio files built byte by byte, so length parsing is tested without encoders.
namespace audio_bytes {

inline void PutLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One Ogg page holding `body` as a single packet (bodies up to 255 * 255 bytes).
inline std::string OggPage(std::uint32_t serial, std::int64_t granule, const std::string& body,
                           bool first = false) {
    std::string page = "OggS";
    page.push_back(0);                    // version
    page.push_back(first ? 0x02 : 0x00);  // header type
    PutLe(page, static_cast<std::uint64_t>(granule), 8);
    PutLe(page, serial, 4);
    PutLe(page, 0, 4);  // sequence number
    PutLe(page, 0, 4);  // checksum, not checked
    std::string lacing;
    std::size_t left = body.size();
    do {
        const std::size_t n = left < 255 ? left : 255;
        lacing.push_back(static_cast<char>(n));
        left -= n;
        if (n < 255)
            break;
    } while (true);
    page.push_back(static_cast<char>(lacing.size()));
    return page + lacing + body;
}

inline std::string VorbisIdHeader(std::uint32_t rate) {
    std::string packet = "\x01vorbis";
    PutLe(packet, 0, 4);  // version
    packet.push_back(2);  // channels
    PutLe(packet, rate, 4);
    packet.append(12, '\0');  // bitrates
    packet.push_back(static_cast<char>(0xB8));
    packet.push_back(1);  // framing
    return packet;
}

// A Vorbis stream of `samples` samples at `rate`, split over a few audio pages.
inline std::string OggVorbis(std::uint32_t rate, std::int64_t samples, std::uint32_t serial = 7) {
    std::string file = OggPage(serial, 0, VorbisIdHeader(rate), true);
    file += OggPage(serial, 0, "\x03vorbis comments and setup");
    file += OggPage(serial, samples / 3, std::string(300, 'a'));
    file += OggPage(serial, -1, std::string(100, 'b'));  // no packet ends here
    file += OggPage(serial, samples, std::string(50, 'c'));
    return file;
}

struct WavFormat {
    std::uint32_t rate = 44100;
    std::uint16_t channels = 2;
    std::uint16_t bits = 16;
};

inline std::string Chunk(const std::string& id, const std::string& body,
                         std::uint32_t claimedSize = 0) {
    std::string out = id;
    PutLe(out, claimedSize ? claimedSize : body.size(), 4);
    out += body;
    if (body.size() % 2 == 1)
        out.push_back(0);
    return out;
}

inline std::string FmtChunk(WavFormat f) {
    std::string body;
    PutLe(body, 1, 2);  // PCM
    PutLe(body, f.channels, 2);
    PutLe(body, f.rate, 4);
    PutLe(body, f.rate * f.channels * f.bits / 8, 4);
    PutLe(body, f.channels * f.bits / 8, 2);
    PutLe(body, f.bits, 2);
    return Chunk("fmt ", body);
}

inline std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    PutLe(out, chunks.size() + 4, 4);
    return out + "WAVE" + chunks;
}

inline std::string Wav(WavFormat f, std::uint32_t frames) {
    return Riff(FmtChunk(f) + Chunk("data", std::string(frames * f.channels * f.bits / 8, 0)));
}

}  // namespace audio_bytes
