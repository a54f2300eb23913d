/*
 * Pins the table of icon outlines, each a polygon of points found by the icon's name. One shared,
 * read-only object holds the records in table order and a map whose entries point into that list,
 * and GetPath hands out the stored points by reference. The tests compare names and point counts
 * with the copy below, then check the shape of each outline, its link to the creature icons and
 * how a record is built from flat numbers.
 */
#include "game/icon_outline_conf.h"
#include "game/creature_conf.h"

#include <gtest/gtest.h>

#include <type_traits>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The outline keys in table order with their point counts.
const std::vector<std::pair<std::string, std::size_t>> kTable = {
    {"Bat", 128},
    {"Bee", 113},
    {"BioMonster", 156},
    {"Bird", 121},
    {"BlackWidow", 193},
    {"BoBi", 127},
    {"Buffalo", 136},
    {"Chick", 146},
    {"Chicken", 141},
    {"Cobra", 136},
    {"Crocodile", 128},
    {"Dinosaur", 153},
    {"Dog", 113},
    {"Dragon", 125},
    {"Eagle", 157},
    {"Elephant", 142},
    {"Gangtiexia", 150},
    {"GiantSquid", 145},
    {"Giraffe", 121},
    {"Girl02", 84},
    {"Hippo", 168},
    {"Hydra", 149},
    {"KillerWhale", 102},
    {"LingFox", 141},
    {"Lion", 114},
    {"Lu2", 133},
    {"Lufei", 86},
    {"Mieba", 170},
    {"Mommy", 123},
    {"Pig", 143},
    {"BikaQiu", 122},
    {"Pikaqiu", 122},
    {"Qiaoba", 153},
    {"RainbowPony", 178},
    {"Rhinoceros", 107},
    {"Sad_Frog", 171},
    {"Scorpion", 127},
    {"Shark", 132},
    {"SharkPrickle", 149},
    {"Sheep", 141},
    {"Slime", 114},
    {"Spider", 107},
    {"SpiderMan", 135},
    {"Spinosaurus", 186},
    {"Suolong", 156},
    {"Tanystropheus", 104},
    {"Thanos", 105},
    {"Tiger", 170},
    {"Titan", 114},
    {"Toad", 118},
    {"Turtle", 165},
    {"Venom", 161},
    {"Wonder_Woman", 188},
    {"Huggy", 118},
    {"Freddy", 177},
    {"Lu1", 172},
    {"Zhipianren", 162},
    {"Zombie", 134},
    {"ZombieBoy", 62},
    {"ZombieGirl", 114},
    {"Rainbow_Blue", 131},
    {"Rainbow_Green", 131},
    {"Rainbow_Red", 131},
    {"Rainbow_Yellow", 131},
    {"BalloonMan", 72},
    {"Beauty_01", 78},
    {"Beauty_02", 58},
    {"Beauty_03", 82},
    {"Beauty_04", 81},
    {"Beauty_05", 83},
    {"Duck", 48},
    {"FieryDragon", 49},
    {"Labcoatguy", 63},
    {"Mermaid", 75},
    {"Gui", 114},
    {"Ghost", 112},
    {"Nanguaren", 80},
    {"Pumpkin", 110},
    {"Sishen", 76},
    {"Nvwu", 88},
    {"F", 38},
    {"Roblox1", 69},
    {"Roblox2", 46},
    {"Roblox3", 57},
    {"Roblox4", 51},
    {"Daxiang", 60},
    {"Fashi", 72},
    {"Nvzhanshi", 74},
    {"Shengdanlaoren", 90},
    {"Shengdanlu", 89},
    {"Letter_D", 29},
    {"Letter_E", 40},
    {"Letter_I", 38},
    {"Letter_M", 38},
    {"Letter_R", 31},
    {"Letter_N", 61},
    {"Melee_04", 72},
};

// Shoelace formula: sums the cross product of each point with the next and halves it. With y
// pointing up, the result is positive for counter-clockwise order. For (0,0), (2,0), (0,2) the
// products are 0, 4 and 0, so the area is 2.
double SignedArea(const std::vector<engine::Vec3>& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const engine::Vec3& a = p[i];
        // The modulo joins the last point to the first, because the closing edge is not stored in
        // the outline.
        const engine::Vec3& b = p[(i + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice / 2;
}

// Most tenths have no exact float, so the value times ten only has to be close to a whole number.
// 81.3 misses 813 by less than 0.0001 and passes; 81.25 gives 812.5, misses by 0.5 and fails.
bool OneDecimal(float v) {
    const double tenths = static_cast<double>(v) * 10.0;
    return std::abs(tenths - std::round(tenths)) < 1e-3;
}

TEST(IconOutlineConfTest, ListsEveryKeyInTableOrderWithItsCount) {
    const auto& list = IconOutlineConf::I().list();
    // An ASSERT, because the loop uses positions in the copy to index the real list.
    ASSERT_EQ(list.size(), kTable.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        SCOPED_TRACE(kTable[i].first);
        EXPECT_EQ(list[i].name, kTable[i].first);
        EXPECT_EQ(list[i].path.size(), kTable[i].second);
        total += list[i].path.size();
    }
    // Notices a count that was changed both in the table and in the copy above.
    EXPECT_EQ(total, 10956u);
    // As many map entries as records: a name used twice would collapse into one and make the map
    // smaller.
    EXPECT_EQ(IconOutlineConf::I().map().size(), 97u);
}

TEST(IconOutlineConfTest, EveryOutlineKeepsTheTableInvariants) {
    for (const IconOutlineDb& record : IconOutlineConf::I().list()) {
        SCOPED_TRACE(record.name);
        const auto& p = record.path;
        // Fewer points enclose no area, and the lines below read the first point without checking.
        ASSERT_GE(p.size(), 3u);
        // The box starts from the first point and not from 0, which could stretch it to an origin
        // that the outline does not reach.
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y, largest = 0;
        for (const engine::Vec3& q : p) {
            EXPECT_EQ(q.z, 0.0f);
            EXPECT_TRUE(OneDecimal(q.x) && OneDecimal(q.y)) << q.x << ", " << q.y;
            EXPECT_LE(std::max(std::abs(q.x), std::abs(q.y)), 256.0f);
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
            largest = std::max({largest, std::abs(q.x), std::abs(q.y)});
        }
        // Together with the limit of 256 above, this fixes the scale: each outline comes near the
        // edge of its square on at least one side.
        EXPECT_GE(largest, 197.5f);
        // The middle of the bounding box must lie near the origin. A box from -200 to 240 across
        // and -210 to 190 up has its middle at (20, -10), about 22.4 away, and passes.
        EXPECT_LE(std::hypot((minX + maxX) / 2, (minY + maxY) / 2), 46.0f);
        EXPECT_GT(SignedArea(p), 0.0) << "not counter-clockwise";
        // Length of the edge that closes the polygon. A stored copy of the first point at the end
        // would make it 0.
        const float gap = (p.back() - p.front()).Length();
        EXPECT_GE(gap, 2.0f) << "first point repeated or the polyline closed";
        EXPECT_LE(gap, 342.4f);
        EXPECT_LE(maxY - p.front().y, 40.0f) << "does not start near the top";
    }
}

TEST(IconOutlineConfTest, EveryCreatureIconHasAnOutline) {
    for (int id : CreatureConf::allIdList) {
        const std::string& icon = CreatureConf::list[static_cast<std::size_t>(id)].Icon;
        // The icon name is the key, so a new creature needs an outline spelled exactly like its
        // icon.
        EXPECT_EQ(IconOutlineConf::I().map().count(icon), 1u) << icon;
        EXPECT_NE(icon, "Spinosaurus");  // the one outline of no creature
    }
    EXPECT_EQ(IconOutlineConf::I().map().count("Spinosaurus"), 1u);
}

TEST(IconOutlineConfTest, KeysSharingASilhouetteShareTheirPoints) {
    const std::vector<std::vector<std::string>> groups = {
        {"BikaQiu", "Pikaqiu"},
        {"Rainbow_Blue", "Rainbow_Green", "Rainbow_Red", "Rainbow_Yellow"},
    };
    for (const auto& group : groups) {
        for (const std::string& key : group) {
            // Compares the points, not the addresses, so each key may own a separate copy.
            EXPECT_EQ(IconOutlineConf::GetPath(key), IconOutlineConf::GetPath(group.front()))
                << key;
        }
    }
    EXPECT_NE(IconOutlineConf::GetPath("Bat"), IconOutlineConf::GetPath("Bee"));
}

TEST(IconOutlineConfTest, GetPathReturnsTheStoredListEveryTime) {
    const auto& first = IconOutlineConf::GetPath("Pig");
    // The same address each time shows that callers get the stored list and not a copy.
    EXPECT_EQ(&first, &IconOutlineConf::GetPath("Pig"));
    // The map entry leads to the same record, so both ways of access agree.
    EXPECT_EQ(&first, &IconOutlineConf::I().map().at("Pig")->path);
    EXPECT_EQ(&IconOutlineConf::I(), &IconOutlineConf::I());
}

// Nothing outside the table can change it: the map points into the list, so a changed list
// would leave it pointing at freed records.
TEST(IconOutlineConfTest, TheTableIsReadOnlyFromOutside) {
    // The calls return references, and is_const is false for a reference even when it refers to
    // something const, so the reference is stripped first. A change that exposes a mutable table
    // stops the build instead of failing a test run.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(IconOutlineConf::I())>>);
    static_assert(std::is_const_v<std::remove_reference_t<decltype(IconOutlineConf::I().list())>>);
    static_assert(std::is_const_v<std::remove_reference_t<decltype(IconOutlineConf::I().map())>>);
}

TEST(IconOutlineConfTest, GetPathOfAnUnknownKeyThrowsNamingIt) {
    // Caught by hand and not with EXPECT_THROW, because the message must be read to see that it
    // names the missing key.
    try {
        IconOutlineConf::GetPath("NoSuchCreature");
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchCreature"), std::string::npos) << e.what();
    }
    EXPECT_THROW(IconOutlineConf::GetPath(""), std::out_of_range);
}

TEST(IconOutlineConfTest, DrawnLettersStartWhereTheTableSays) {
    const auto& f = IconOutlineConf::GetPath("F");
    ASSERT_EQ(f.size(), 38u);
    // Halves are exact in binary, so these coordinates can be compared without a tolerance.
    EXPECT_EQ(f.front(), (engine::Vec3{-44.5f, 202.5f, 0.0f}));
    const auto& d = IconOutlineConf::GetPath("Letter_D");
    // An ASSERT, because the lines below read points 1 and 5.
    ASSERT_EQ(d.size(), 29u);
    EXPECT_EQ(d.front(), (engine::Vec3{-36.5f, 252.5f, 0.0f}));
    // The next points run left along the top, then down the left side.
    EXPECT_NEAR(d[1].x, -81.0f, 10.0f);
    EXPECT_NEAR(d[1].y, 251.1f, 5.0f);
    // x falls from -36.5 to about -81 and then -145.7. Moving left from the top is what
    // counter-clockwise order needs.
    EXPECT_NEAR(d[5].x, -145.7f, 10.0f);
}

TEST(IconOutlineDbTest, BuildsOnePointPerPairWithZeroDepth) {
    // Numbers are taken in pairs as x and y: (1.5, -2), (3, 4.25), (-5, 6). The depth is not in
    // the data and becomes 0.
    const std::vector<float> flat = {1.5f, -2.0f, 3.0f, 4.25f, -5.0f, 6.0f};
    const IconOutlineDb db("Test", flat);
    EXPECT_EQ(db.name, "Test");
    ASSERT_EQ(db.path.size(), 3u);
    EXPECT_EQ(db.path[0], (engine::Vec3{1.5f, -2.0f, 0.0f}));
    EXPECT_EQ(db.path[2], (engine::Vec3{-5.0f, 6.0f, 0.0f}));
    // No numbers give an outline without points, not an error.
    EXPECT_TRUE(IconOutlineDb("Empty", std::span<const float>{}).path.empty());
}

}  // namespace
