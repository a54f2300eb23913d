#include "platform/sdl/linear_stretch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

#if defined(__SSE2__)
namespace {

// SDL's fixed point: positions in 1/65536 of a source pixel, weights in 1/128.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

// Where the scaled pixels of one axis read: the first at `start`, each next one `step` on.
struct Axis {
    long long start = 0;
    long long step = 0;
};

Axis AxisOf(int from, int to) {
    const auto step =
        static_cast<int>((static_cast<unsigned>(from) << 16) / static_cast<unsigned>(to));
    // The first pixel's centre in source pixels, rounded as SDL rounds it.
    const long long centre = (static_cast<long long>(step) * 0x8000 + 0x8000) >> 16;
    return {centre - 0x8000, step};
}

// The source pixel `index` and the weight of the one after it, for scaled pixel `at`. Before
// the first source pixel's centre the first is taken whole; past the last but one's, the
// last (as the pair that ends there, weighted all to its second).
struct Sample {
    int index = 0;
    int weight = 0;
};

Sample SampleOf(const Axis& axis, int at, int size) {
    const long long position = axis.start + axis.step * at;
    if (position < 0)
        return {0, 0};
    const auto index = static_cast<int>(position >> 16);
    if (index > size - 2)
        return {size - 2, kWeightOne};
    return {index, static_cast<int>((position >> (16 - kWeightBits)) & (kWeightOne - 1))};
}

// Kept from call to call, so that scaling allocates nothing once they have grown: each
// column's pair weights and where its pair sits in the row mixed of two source rows.
struct alignas(16) PairWeights {
    std::int16_t lanes[8];
};
struct Scratch {
    std::vector<PairWeights> weights;
    std::vector<int> offsets;
    std::vector<std::uint16_t> mixed;
};

Scratch& ScratchOfThisThread() {
    thread_local Scratch scratch;
    return scratch;
}

// Columns first..last (inclusive) of two source rows mixed: row0 * (128 - weight) + row1 *
// weight, a 16-bit number for each byte, as SDL's SSE2 stretch mixes them before it mixes
// across.
void MixRows(const std::uint8_t* row0, const std::uint8_t* row1, int first, int last, int weight,
             std::uint16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i w0 = _mm_set1_epi16(static_cast<short>(kWeightOne - weight));
    const __m128i w1 = _mm_set1_epi16(static_cast<short>(weight));
    int x = first;
    for (; x + 4 <= last + 1; x += 4, out += 16) {
        const __m128i a = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(row0 + static_cast<std::ptrdiff_t>(x) * 4));
        const __m128i b = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(row1 + static_cast<std::ptrdiff_t>(x) * 4));
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w0),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), w0),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), high);
    }
    for (; x <= last; ++x, out += 4) {
        for (int k = 0; k < 4; ++k) {
            out[k] = static_cast<std::uint16_t>(row0[4 * x + k] * (kWeightOne - weight) +
                                                row1[4 * x + k] * weight);
        }
    }
}

// One scaled pixel from its mixed pair, as 32-bit numbers: (a * (128 - w) + b * w) >> 14.
inline __m128i Across(const std::uint16_t* pair, const PairWeights& w) {
    const __m128i weights = _mm_load_si128(reinterpret_cast<const __m128i*>(w.lanes));
    const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
    const __m128i paired = _mm_unpacklo_epi16(both, _mm_unpackhi_epi64(both, both));
    return _mm_srli_epi32(_mm_madd_epi16(paired, weights), 2 * kWeightBits);
}

}  // namespace

bool StretchLinear(const StretchSource& from, int width, int height, PixelBox part,
                   std::uint8_t* out, int outPitch) {
    const auto inRange = [](int n) { return n >= 1 && n <= kMostStretchSide; };
    if (!from.pixels || !inRange(from.width) || !inRange(from.height) || !inRange(width) ||
        !inRange(height) || !PixelBox{0, 0, width, height}.Contains(part))
        return false;
    if (part.empty())
        return true;
    const Axis across = AxisOf(from.width, width);
    const Axis down = AxisOf(from.height, height);
    Scratch& s = ScratchOfThisThread();
    const auto columns = static_cast<std::size_t>(part.x1 - part.x0);
    s.weights.resize(columns);
    s.offsets.resize(columns);
    // The source columns the part reads, pairs from the first's to the last's. Their order
    // holds but for a picture one pixel wide, whose last pair starts a column before its
    // first: one more on each side may be read with no weight, so the mixed row keeps them,
    // zero.
    const int atFirst = SampleOf(across, part.x0, from.width).index;
    const int atLast = SampleOf(across, part.x1 - 1, from.width).index;
    const int firstColumn = std::min(atFirst, atLast);
    const int lastColumn = std::max(atFirst, atLast) + 1;
    for (std::size_t i = 0; i < columns; ++i) {
        const Sample c = SampleOf(across, part.x0 + static_cast<int>(i), from.width);
        const auto w = static_cast<std::int16_t>(c.weight);
        const auto w0 = static_cast<std::int16_t>(kWeightOne - c.weight);
        s.weights[i] = {{w0, w, w0, w, w0, w, w0, w}};
        s.offsets[i] = 4 * (c.index - firstColumn);
    }
    const auto mixedColumns =
        static_cast<std::size_t>(lastColumn) + 1 - static_cast<std::size_t>(firstColumn);
    s.mixed.assign(4 * mixedColumns, 0);
    const int readFrom = std::max(firstColumn, 0);
    const int readTo = std::min(lastColumn, from.width - 1);
    std::uint16_t* mixedAt =
        s.mixed.data() + static_cast<std::ptrdiff_t>(readFrom - firstColumn) * 4;
    for (int y = part.y0; y < part.y1; ++y) {
        const long long position = down.start + down.step * y;
        int row0 = 0;
        int row1 = 0;
        int weight = 0;
        if (position >= 0) {
            const auto index = static_cast<int>(position >> 16);
            if (index > from.height - 2) {
                row0 = row1 = from.height - 1;
            } else {
                row0 = index;
                row1 = index + 1;
                weight = static_cast<int>((position >> (16 - kWeightBits)) & (kWeightOne - 1));
            }
        }
        MixRows(from.pixels + static_cast<std::ptrdiff_t>(row0) * from.pitch,
                from.pixels + static_cast<std::ptrdiff_t>(row1) * from.pitch, readFrom, readTo,
                weight, mixedAt);
        auto* to = out + static_cast<std::ptrdiff_t>(y - part.y0) * outPitch;
        const std::uint16_t* mixed = s.mixed.data();
        std::size_t i = 0;
        for (; i + 4 <= columns; i += 4, to += 16) {
            const __m128i p0 = Across(mixed + s.offsets[i], s.weights[i]);
            const __m128i p1 = Across(mixed + s.offsets[i + 1], s.weights[i + 1]);
            const __m128i p2 = Across(mixed + s.offsets[i + 2], s.weights[i + 2]);
            const __m128i p3 = Across(mixed + s.offsets[i + 3], s.weights[i + 3]);
            const __m128i four = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), four);
        }
        for (; i < columns; ++i, to += 4) {
            const __m128i p = Across(mixed + s.offsets[i], s.weights[i]);
            const __m128i packed = _mm_packs_epi32(p, p);
            const int pixel = _mm_cvtsi128_si32(_mm_packus_epi16(packed, packed));
            std::memcpy(to, &pixel, 4);
        }
    }
    return true;
}

#else

bool StretchLinear(const StretchSource&, int, int, PixelBox, std::uint8_t*, int) {
    return false;
}

#endif

}  // namespace engine
