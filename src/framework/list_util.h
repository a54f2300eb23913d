#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "framework/array_util.h"

// The same helpers as ArrayUtil, except that the shuffle builds a new list.
class ListUtil {
  public:
    template <class T>
    static T Random(const std::vector<T>& list) {
        return ArrayUtil::Random(list);
    }

    // Inserts each element, in order, at a random position of the growing result.
    template <class T>
    static std::vector<T> SortRandom(const std::vector<T>& list) {
        Generator generator{engine::Random::Next()};
        std::vector<T> result;
        result.reserve(list.size());
        for (const T& item : list) {
            const std::uint64_t slots = result.size() + 1;
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(generator.Below(slots)),
                          item);
        }
        return result;
    }

    template <class T>
    static std::vector<T> RandomList(const std::vector<T>& list, int count) {
        std::vector<T> shuffled = SortRandom(list);
        return list_detail::TakeFirst(shuffled, count, "ListUtil::RandomList");
    }

    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return ArrayUtil::Clone(list);
    }

    template <class T>
    static std::vector<T> Diff(const std::vector<T>& list1, const std::vector<T>& list2) {
        return ArrayUtil::Diff(list1, list2);
    }

  private:
    // A local generator seeded from the game's random source, so seeded runs replay.
    struct Generator {
        std::uint64_t state;

        std::uint64_t Next() {
            std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            return z ^ (z >> 31);
        }

        // Uniform in [0, bound).
        std::uint64_t Below(std::uint64_t bound) {
            const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
            std::uint64_t r = Next();
            while (r >= limit)
                r = Next();
            return r % bound;
        }
    };
};
