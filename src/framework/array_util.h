#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/random.h"

namespace list_detail {

// The first `count` elements (none for a negative count); the shuffled source is emptied.
template <class T>
std::vector<T> TakeFirst(std::vector<T>& shuffled, int count, const char* caller) {
    if (count > static_cast<int>(shuffled.size())) {
        throw std::out_of_range(std::string(caller) + ": count " + std::to_string(count) +
                                " is above the list's " + std::to_string(shuffled.size()));
    }
    std::vector<T> result;
    for (int i = 0; i < count; ++i)
        result.push_back(shuffled[static_cast<std::size_t>(i)]);
    shuffled.clear();
    return result;
}

}  // namespace list_detail

// Random picks and shuffles over lists; the shuffle works in place.
class ArrayUtil {
  public:
    template <class T>
    static T Random(const std::vector<T>& list) {
        if (list.empty())
            throw std::out_of_range("ArrayUtil::Random: the list is empty");
        return list[static_cast<std::size_t>(engine::Random::Range(0, Count(list)))];
    }

    // Sorts by a coin-flip comparison. A merge keeps every step inside the list however
    // inconsistent the answers are, which std::sort does not promise.
    template <class T>
    static std::vector<T>& SortRandom(std::vector<T>& list) {
        std::vector<T> buffer(list.size());
        for (std::size_t width = 1; width < list.size(); width *= 2) {
            for (std::size_t lo = 0; lo < list.size(); lo += 2 * width) {
                const std::size_t mid = std::min(lo + width, list.size());
                const std::size_t hi = std::min(lo + 2 * width, list.size());
                Merge(list, buffer, lo, mid, hi);
            }
        }
        return list;
    }

    template <class T>
    static std::vector<T> RandomList(const std::vector<T>& list, int count) {
        std::vector<T> shuffled = Clone(list);
        SortRandom(shuffled);
        return list_detail::TakeFirst(shuffled, count, "ArrayUtil::RandomList");
    }

    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }

    template <class T>
    static std::vector<T> Diff(const std::vector<T>& list1, const std::vector<T>& list2) {
        std::vector<T> result;
        for (const T& item : list1) {
            if (std::find(list2.begin(), list2.end(), item) == list2.end())
                result.push_back(item);
        }
        return result;
    }

  private:
    template <class T>
    static int Count(const std::vector<T>& list) {
        return static_cast<int>(list.size());
    }

    // The first element goes after the second when the flip is above one half.
    template <class T>
    static void Merge(std::vector<T>& list, std::vector<T>& buffer, std::size_t lo, std::size_t mid,
                      std::size_t hi) {
        std::size_t left = lo;
        std::size_t right = mid;
        std::size_t out = lo;
        while (left < mid && right < hi) {
            const bool leftAfterRight = engine::Random::Value() > 0.5f;
            buffer[out++] = leftAfterRight ? list[right++] : list[left++];
        }
        while (left < mid)
            buffer[out++] = list[left++];
        while (right < hi)
            buffer[out++] = list[right++];
        for (std::size_t i = lo; i < hi; ++i)
            list[i] = buffer[i];
    }
};
