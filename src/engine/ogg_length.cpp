#include "engine/ogg_length.h"

#include <cstdint>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;

std::uint64_t ReadLe(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

struct Page {
    std::int64_t granule = 0;
    std::uint32_t serial = 0;
    bool firstOfStream = false;
    std::string_view body;
    std::size_t end = 0;  // offset just past the page
};

// The page starting at `at`, or nullopt when it is not a whole page.
std::optional<Page> ReadPage(std::string_view bytes, std::size_t at) {
    if (bytes.size() - at < kPageHeaderBytes || bytes.substr(at, 4) != "OggS")
        return std::nullopt;
    if (bytes[at + 4] != 0)
        return std::nullopt;  // stream structure version
    const auto segments = static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 26]));
    const std::size_t tableEnd = at + kPageHeaderBytes + segments;
    if (tableEnd > bytes.size())
        return std::nullopt;
    std::size_t bodySize = 0;
    for (std::size_t i = at + kPageHeaderBytes; i < tableEnd; ++i) {
        bodySize += static_cast<unsigned char>(bytes[i]);
    }
    if (bodySize > bytes.size() - tableEnd)
        return std::nullopt;
    Page page;
    page.firstOfStream = (static_cast<unsigned char>(bytes[at + 5]) & 0x02) != 0;
    page.granule = static_cast<std::int64_t>(ReadLe(bytes, at + 6, 8));
    page.serial = static_cast<std::uint32_t>(ReadLe(bytes, at + 14, 4));
    page.body = bytes.substr(tableEnd, bodySize);
    page.end = tableEnd + bodySize;
    return page;
}

// Sample rate from a Vorbis identification header packet, or 0.
std::uint32_t VorbisRate(std::string_view packet) {
    constexpr std::size_t kRateAt = 12;  // type, "vorbis", version (4), channels (1)
    if (packet.size() < kRateAt + 4 || packet[0] != 1 || packet.substr(1, 6) != "vorbis")
        return 0;
    return static_cast<std::uint32_t>(ReadLe(packet, kRateAt, 4));
}

// The first logical stream of a file: its serial number and sample rate.
struct Stream {
    std::uint32_t serial = 0;
    std::uint32_t rate = 0;
};

// Walks the whole pages of `bytes`, skipping damage between them as players do.
template <class Visit>
void ForEachPage(std::string_view bytes, Visit visit) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::optional<Page> page = ReadPage(bytes, at);
        if (!page) {
            const std::size_t next = bytes.find("OggS", at + 1);
            if (next == std::string_view::npos)
                return;
            at = next;
            continue;
        }
        at = page->end;
        if (!visit(*page))
            return;
    }
}

// The last granule position of the stream's pages in `bytes`; -1 marks pages on which no
// packet ends, and none at all.
std::int64_t LastGranule(std::string_view bytes, std::uint32_t serial) {
    std::int64_t last = -1;
    ForEachPage(bytes, [&](const Page& page) {
        if (page.serial == serial && page.granule >= 0)
            last = page.granule;
        return true;
    });
    return last;
}

// The identification header of the first stream, and the last granule position of the
// pages after it in `bytes`; nullopt when there is no Vorbis stream.
std::optional<std::pair<Stream, std::int64_t>> FirstStream(std::string_view bytes) {
    std::optional<Stream> stream;
    std::int64_t last = -1;
    bool bad = false;
    ForEachPage(bytes, [&](const Page& page) {
        if (!stream) {
            if (!page.firstOfStream)
                return true;
            stream = Stream{page.serial, VorbisRate(page.body)};
            bad = stream->rate == 0;
            return !bad;
        }
        if (page.serial == stream->serial && page.granule >= 0)
            last = page.granule;
        return true;
    });
    if (!stream || bad)
        return std::nullopt;
    return std::pair{*stream, last};
}

}  // namespace

std::optional<double> OggVorbisLength(std::string_view bytes) {
    const auto first = FirstStream(bytes);
    if (!first || first->second < 0)
        return std::nullopt;
    return static_cast<double>(first->second) / first->first.rate;
}

std::optional<double> OggVorbisLength(std::string_view head, std::string_view tail) {
    const auto first = FirstStream(head);
    if (!first)
        return std::nullopt;
    const std::int64_t last = LastGranule(tail, first->first.serial);
    if (last < 0)
        return std::nullopt;
    return static_cast<double>(last) / first->first.rate;
}

}  // namespace engine
