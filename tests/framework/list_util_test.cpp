/*
 * Tests the random picks, shuffles and differences of ArrayUtil and ListUtil side by side. The
 * random functions draw from the shared engine::Random, so each test that uses them seeds it first
 * and repeats exactly. The two SortRandom functions differ: ArrayUtil's changes its argument and
 * returns a reference to it, ListUtil's returns a new list.
 */
#include "framework/list_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/random.h"
#include "framework/array_util.h"

namespace {

// The values are distinct, so a set built from picked elements shrinks if one was taken twice.
const std::vector<int> kTen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Takes copies and sorts them, so the caller's order is untouched and repeats count.
bool SameElements(std::vector<int> a, std::vector<int> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

TEST(ListUtilTest, RandomReachesEveryElementAndRefusesAnEmptyList) {
    engine::Random::Seed(11);
    const std::vector<int> list = {4, 5, 6};
    std::set<int> arraySeen;
    std::set<int> listSeen;
    // With three elements, 200 draws make missing one practically impossible: about 3 * (2/3)^200.
    for (int i = 0; i < 200; ++i) {
        arraySeen.insert(ArrayUtil::Random(list));
        listSeen.insert(ListUtil::Random(list));
    }
    EXPECT_EQ(arraySeen, (std::set<int>{4, 5, 6}));
    EXPECT_EQ(listSeen, (std::set<int>{4, 5, 6}));
    EXPECT_THROW(ArrayUtil::Random(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(ListUtil::Random(std::vector<int>{}), std::out_of_range);
}

TEST(ListUtilTest, ArraySortRandomShufflesInPlace) {
    engine::Random::Seed(3);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 20; ++i) {
        std::vector<int> list = kTen;
        std::vector<int>& result = ArrayUtil::SortRandom(list);
        EXPECT_EQ(&result, &list);
        EXPECT_TRUE(SameElements(list, kTen));
        orders.insert(list);
    }
    // Ten elements have 3,628,800 orders, so 20 shuffles should hardly ever repeat. A shuffle that
    // did nothing would leave one order.
    EXPECT_GT(orders.size(), 10u);

    for (std::vector<int> small : {std::vector<int>{}, std::vector<int>{1}}) {
        const std::vector<int> before = small;
        EXPECT_EQ(ArrayUtil::SortRandom(small), before);
    }
}

TEST(ListUtilTest, ListSortRandomMakesAFairNewListAndLeavesTheInputAlone) {
    engine::Random::Seed(5);
    const std::vector<int> input = {0, 1, 2};
    std::map<std::vector<int>, int> seen;
    // Three elements have 6 orders, so 600 shuffles give about 100 of each. The standard deviation
    // is about 9, which puts the limits of 60 and 140 more than four deviations away; a biased
    // shuffle would drift towards them.
    for (int i = 0; i < 600; ++i) {
        const std::vector<int> result = ListUtil::SortRandom(input);
        ASSERT_TRUE(SameElements(result, input));
        ++seen[result];
    }
    EXPECT_EQ(input, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_GT(count, 60) << order[0] << order[1] << order[2];
        EXPECT_LT(count, 140) << order[0] << order[1] << order[2];
    }
}

TEST(ListUtilTest, ShufflesReplayUnderTheSameSeed) {
    engine::Random::Seed(99);
    const std::vector<int> listFirst = ListUtil::SortRandom(kTen);
    std::vector<int> arrayFirst = kTen;
    ArrayUtil::SortRandom(arrayFirst);
    // Both rounds must shuffle in the same sequence, list first and array second, because each
    // shuffle moves the shared generator on.
    engine::Random::Seed(99);
    EXPECT_EQ(ListUtil::SortRandom(kTen), listFirst);
    std::vector<int> arraySecond = kTen;
    EXPECT_EQ(ArrayUtil::SortRandom(arraySecond), arrayFirst);
}

TEST(ListUtilTest, RandomListTakesDistinctElementsOrRefusesTooMany) {
    engine::Random::Seed(8);
    // Nothing, a part and the whole list: 10 is the largest count allowed, and 11 throws below.
    for (const int count : {0, 3, 10}) {
        SCOPED_TRACE(count);
        for (const std::vector<int>& picked :
             {ArrayUtil::RandomList(kTen, count), ListUtil::RandomList(kTen, count)}) {
            EXPECT_EQ(picked.size(), static_cast<std::size_t>(count));
            EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
            for (const int value : picked)
                EXPECT_TRUE(value >= 0 && value <= 9);
        }
    }
    // A negative count gives an empty list instead of an error.
    EXPECT_TRUE(ArrayUtil::RandomList(kTen, -1).empty());
    EXPECT_THROW(ArrayUtil::RandomList(kTen, 11), std::out_of_range);
    EXPECT_THROW(ListUtil::RandomList(kTen, 11), std::out_of_range);
    EXPECT_THROW(ListUtil::RandomList(std::vector<int>{}, 1), std::out_of_range);
}

TEST(ListUtilTest, DiffKeepsOrderAndRepeatsOfWhatIsNotRemoved) {
    struct Case {
        std::vector<int> list1;
        std::vector<int> list2;
        std::vector<int> expected;
    };
    // One value in list2 removes all its repeats: {1, 2, 2, 3} without {2} is {1, 3}. Values
    // missing from list1, such as the 7, are ignored.
    const Case cases[] = {
        {{1, 2, 2, 3}, {2}, {1, 3}},
        {{3, 1, 3, 2}, {}, {3, 1, 3, 2}},
        {{}, {1}, {}},
        {{5, 4, 5, 6}, {6, 7}, {5, 4, 5}},
        {{1, 2}, {2, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.list1));
        EXPECT_EQ(ArrayUtil::Diff(c.list1, c.list2), c.expected);
        EXPECT_EQ(ListUtil::Diff(c.list1, c.list2), c.expected);
    }
}

TEST(ListUtilTest, DiffOfRecordsComparesIdentity) {
    struct Record {
        int value;
    };
    const Record first{1};
    const Record twin{1};
    const std::vector<const Record*> records = {&first, &twin};
    // Both records hold 1, but the list holds pointers, so only the one with first's address goes.
    EXPECT_EQ(ListUtil::Diff(records, {&first}), (std::vector<const Record*>{&twin}));
}

}  // namespace
