/*
 * Pins the creature table and the ways to draw from it. A record's id is also its index, so an id
 * from the id lists can be used directly to find its record. The switch decides which of two id
 * lists is in force, and random picks come from that list minus the ids the caller excludes. The
 * tests that check spreads of random values seed the shared generator first, so a run can be
 * repeated.
 */
#include "game/creature_conf.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/pld_switch.h"

namespace {

// Both ends are 0, so a value drawn from this range can only be 0.
const std::vector<float> kNoRange = {0.0f, 0.0f};

TEST(CreatureConfTest, RecordsSitAtTheirIdWithOneNameForNameIconAndMesh) {
    // The placeholder at index 0 plus ids 1 to 96. An ASSERT, because the samples below index up
    // to 96.
    ASSERT_EQ(CreatureConf::list.size(), 97u);
    std::set<std::string> names;
    for (std::size_t k = 0; k < CreatureConf::list.size(); ++k) {
        const CreatureDb& record = CreatureConf::list[k];
        SCOPED_TRACE(record.Name);
        EXPECT_EQ(record.Id, static_cast<int>(k));
        EXPECT_EQ(record.Icon, record.Name);
        EXPECT_EQ(record.Mesh, record.Name);
        names.insert(record.Name);
    }
    // A set drops duplicates, so 97 entries mean that no two records share a name, the
    // placeholder's empty one included.
    EXPECT_EQ(names.size(), 97u);

    // Ids that match their index would not reveal two swapped names; these fixed pairs would.
    const std::map<int, std::string> samples = {
        {1, "Bat"},         {16, "Pig"},         {24, "Turtle"}, {25, "KillerWhale"},
        {48, "Pikaqiu"},    {49, "RainbowPony"}, {54, "Mieba"},  {55, "BikaQiu"},
        {72, "Labcoatguy"}, {73, "Mermaid"},     {80, "F"},      {88, "Shengdanlaoren"},
        {96, "Melee_04"},
    };
    for (const auto& [id, name] : samples)
        EXPECT_EQ(CreatureConf::list[id].Name, name) << id;
}

TEST(CreatureConfTest, PlaceholderIsEmpty) {
    const CreatureDb& placeholder = CreatureConf::list[0];
    EXPECT_EQ(placeholder.Name, "");
    EXPECT_EQ(placeholder.Speed, 2.0f);
    EXPECT_EQ(placeholder.AtkDistation, 2.0f);
    for (const auto* range : {&placeholder.AtkDisRange, &placeholder.AtkSpaceRange,
                              &placeholder.SiteDisRange, &placeholder.SiteSpaceRange}) {
        EXPECT_EQ(*range, kNoRange);
    }
}

TEST(CreatureConfTest, NumbersAreCommonExceptTwelveReaches) {
    // Ids missing here have the common reach of 2: id 5 expects 5, while id 4 is not found and
    // expects 2.
    const std::map<int, float> reaches = {{3, 4.0f},  {5, 5.0f},  {8, 3.0f},  {9, 4.0f},
                                          {10, 4.0f}, {12, 4.0f}, {13, 5.0f}, {14, 4.0f},
                                          {16, 3.0f}, {17, 4.0f}, {19, 4.0f}, {22, 4.0f}};
    for (int id = 1; id <= 96; ++id) {
        const CreatureDb& record = CreatureConf::list[id];
        SCOPED_TRACE(record.Name);
        const auto reach = reaches.find(id);
        EXPECT_EQ(record.AtkDistation, reach == reaches.end() ? 2.0f : reach->second);
        EXPECT_EQ(record.Speed, 2.0f);
        EXPECT_EQ(record.AtkDisRange, (std::vector<float>{0.2f, 0.4f}));
        EXPECT_EQ(record.AtkSpaceRange, (std::vector<float>{2.0f, 3.0f}));
        EXPECT_EQ(record.SiteDisRange, (std::vector<float>{0.6f, 1.0f}));
        EXPECT_EQ(record.SiteSpaceRange, (std::vector<float>{1.0f, 2.0f}));
    }
}

TEST(CreatureConfTest, ComputedValuesAreFreshWithinTheirRange) {
    engine::Random::Seed(4);
    const CreatureDb& bat = CreatureConf::list[1];
    struct Case {
        const char* name;
        // Wrapping each call in a function lets one loop check all four values and call them
        // repeatedly.
        std::function<float()> read;
        float lo;
        float hi;
    };
    const Case cases[] = {
        {"AtkDis", [&] { return bat.AtkDis(); }, 0.2f, 0.4f},
        {"AtkSpace", [&] { return bat.AtkSpace(); }, 2.0f, 3.0f},
        {"SiteDis", [&] { return bat.SiteDis(); }, 0.6f, 1.0f},
        {"SiteSpace", [&] { return bat.SiteSpace(); }, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<float> values;
        for (int i = 0; i < 20; ++i) {
            const float value = c.read();
            EXPECT_GE(value, c.lo);
            EXPECT_LE(value, c.hi);
            values.insert(value);
        }
        // More than one distinct value in 20 reads shows that the number is drawn at each call and
        // not stored with the record.
        EXPECT_GT(values.size(), 1u);
    }
}

TEST(CreatureConfTest, AShortRangeIsAnOutOfRangeError) {
    // One range has a single number and the next has none. The constructor accepts both; the error
    // comes only when a value is read and an end of the range is missing.
    const CreatureDb broken(1, "X", "X", "X", 2.0f, 2.0f, {0.1f}, {}, kNoRange, kNoRange);
    EXPECT_THROW(broken.AtkDis(), std::out_of_range);
    EXPECT_THROW(broken.AtkSpace(), std::out_of_range);
    EXPECT_EQ(broken.SiteDis(), 0.0f);
}

TEST(CreatureConfTest, IdListsLeaveOutThePlaceholderAndTheTwoTestCreatures) {
    ASSERT_EQ(CreatureConf::allIdList.size(), 96u);
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(CreatureConf::allIdList[i], i + 1);
    // Without 54 and 55 this list has 94 ids, and an id no longer tells its position after 53:
    // index 52 holds 53, but index 53 holds 56.
    std::vector<int> expected;
    for (int id = 1; id <= 96; ++id) {
        if (id != 54 && id != 55)
            expected.push_back(id);
    }
    EXPECT_EQ(CreatureConf::checkIdList, expected);

    {
        const PldSwitch on(true);
        // Comparing addresses shows that idList returns the stored list itself, not a copy with
        // equal contents.
        EXPECT_EQ(&CreatureConf::idList(), &CreatureConf::allIdList);
    }
    const PldSwitch off(false);
    EXPECT_EQ(&CreatureConf::idList(), &CreatureConf::checkIdList);
}

// Ids drawn by many picks with the given diff.
std::set<int> Picks(const std::vector<int>* diff) {
    // Enough draws to see the whole list: with 96 equally likely ids, the chance that a given one
    // never comes up is (95/96)^5000, about e^-52. That is why the result can be compared with the
    // complete set.
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i)
        seen.insert(CreatureConf::GetRandomId(diff));
    return seen;
}

TEST(CreatureConfTest, RandomIdsComeFromTheListInForce) {
    engine::Random::Seed(17);
    const std::set<int> all(CreatureConf::allIdList.begin(), CreatureConf::allIdList.end());
    const std::set<int> checked(CreatureConf::checkIdList.begin(), CreatureConf::checkIdList.end());
    // An empty list of exclusions must behave like a null one.
    const std::vector<int> none;
    {
        const PldSwitch off(false);
        EXPECT_EQ(Picks(nullptr), checked);
        EXPECT_EQ(Picks(&none), checked);
    }
    const PldSwitch on(true);
    EXPECT_EQ(Picks(nullptr), all);
}

TEST(CreatureConfTest, RandomIdAvoidsTheDiff) {
    engine::Random::Seed(18);
    const PldSwitch off(false);
    const std::vector<int> seven = {7};
    std::set<int> expected(CreatureConf::checkIdList.begin(), CreatureConf::checkIdList.end());
    expected.erase(7);
    EXPECT_EQ(Picks(&seven), expected);

    std::vector<int> allButNine = CreatureConf::checkIdList;
    // Index 8 holds id 9, so 9 is the one id left to draw.
    allButNine.erase(allButNine.begin() + 8);
    EXPECT_EQ(Picks(&allButNine), std::set<int>{9});
    // Now every id is excluded. The pick throws instead of repeating an excluded id, so callers
    // must leave at least one candidate.
    allButNine.push_back(9);
    EXPECT_THROW(CreatureConf::GetRandomId(&allButNine), std::out_of_range);
}

}  // namespace
