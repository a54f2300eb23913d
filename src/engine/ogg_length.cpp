#include "engine/ogg_length.h"

#include <cstdint>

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

}  // namespace

std::optional<double> OggVorbisLength(std::string_view bytes) {
    std::optional<std::uint32_t> serial;
    std::uint32_t rate = 0;
    std::int64_t lastGranule = -1;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::optional<Page> page = ReadPage(bytes, at);
        if (!page) {
            // Damage between pages: look for the next capture pattern, as players do.
            const std::size_t next = bytes.find("OggS", at + 1);
            if (next == std::string_view::npos)
                break;
            at = next;
            continue;
        }
        at = page->end;
        if (!serial) {
            if (!page->firstOfStream)
                continue;
            serial = page->serial;
            rate = VorbisRate(page->body);
            if (rate == 0)
                return std::nullopt;
            continue;
        }
        // -1 marks a page on which no packet ends.
        if (page->serial == *serial && page->granule >= 0)
            lastGranule = page->granule;
    }
    if (rate == 0 || lastGranule < 0)
        return std::nullopt;
    return static_cast<double>(lastGranule) / rate;
}

}  // namespace engine
