#pragma once

#include <cstddef>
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
        std::vector<T> result;
        result.reserve(list.size());
        for (const T& item : list) {
            const int slots = static_cast<int>(result.size()) + 1;
            result.insert(result.begin() + engine::Random::Range(0, slots), item);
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
};
