/*
 * Checks the in-memory sketchbook, which keeps one drawing per creature, and its JSON form. Offer
 * is the way in: it refuses entries that could not be read back, mends bad numbers and compares
 * with the drawing already kept. Simplify holds a drawing to a point limit, and ToJson and Parse
 * carry the book to text and back. Parse is strict: one bad value rejects the whole text and
 * leaves a reason in `why`.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drawing/sketchbook.h"

namespace {

using engine::Vec2;
using Stroke = SketchbookEntry::Stroke;

// Sets level 1 and a short default stroke, so a test names only the values that matter to it. A
// test that needs another level changes the returned entry.
SketchbookEntry Entry(const std::string& creature, int stars, float coverage, float precision,
                      std::vector<Stroke> strokes = {{{0, 0}, {10, 0}}}) {
    SketchbookEntry e;
    e.creature = creature;
    e.level = 1;
    e.stars = stars;
    e.coverage = coverage;
    e.precision = precision;
    e.strokes = std::move(strokes);
    return e;
}

// A wavy stroke of `n` points, 2 units apart, so that thinning has real bends to keep.
Stroke Wave(int n, float y = 0) {
    Stroke s;
    for (int i = 0; i < n; ++i) {
        const float x = 2.0f * static_cast<float>(i);
        // One full wave takes about 188 units, or 94 points. The 2000-point stroke therefore holds
        // about 21 waves, and a limit of 300 leaves roughly 14 points for each.
        s.push_back({x, y + 40 * std::sin(x / 30)});
    }
    return s;
}

std::size_t PointsIn(const std::vector<Stroke>& strokes) {
    std::size_t n = 0;
    for (const Stroke& s : strokes)
        n += s.size();
    return n;
}

struct OfferCase {
    const char* name;
    SketchbookEntry kept;
    SketchbookEntry offered;
    bool takes;
};

TEST(Sketchbook, KeepsTheBestDrawingOfEachCreature) {
    const OfferCase cases[] = {
        {"more stars win", Entry("Pig", 1, 1, 1), Entry("Pig", 2, 0.6f, 0.6f), true},
        {"fewer stars lose, whatever the scores", Entry("Pig", 2, 0.6f, 0.6f),
         Entry("Pig", 1, 1, 1), false},
        {"equal stars: the higher sum wins", Entry("Pig", 2, 0.9f, 0.8f),
         Entry("Pig", 2, 0.8f, 0.95f), true},
        {"equal stars: a lower sum loses", Entry("Pig", 2, 0.9f, 0.8f), Entry("Pig", 2, 1.0f, 0.6f),
         false},
        {"a tie keeps the drawing already kept", Entry("Pig", 3, 1, 1), Entry("Pig", 3, 1, 1),
         false},
        {"another creature is kept beside it", Entry("Pig", 3, 1, 1), Entry("Bat", 0, 0.1f, 0.1f),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sketchbook book;
        ASSERT_TRUE(book.Offer(c.kept));
        // In the tie row both drawings have the same numbers, so this return value is the only
        // thing that shows the kept one was not replaced.
        EXPECT_EQ(book.Offer(c.offered), c.takes);
        const SketchbookEntry* now = book.Find(c.offered.creature);
        ASSERT_NE(now, nullptr);
        // For another creature the lookup is by the offered name, so the row expects the offered
        // entry and not the Pig beside it.
        const SketchbookEntry& expected = c.takes ? c.offered : c.kept;
        EXPECT_EQ(now->stars, expected.stars);
        EXPECT_FLOAT_EQ(now->coverage + now->precision, expected.coverage + expected.precision);
    }
}

// Two kinds of bad input. A wrong creature key, star count or level has no sensible replacement,
// so the entry is refused and the book stays empty. Scores and points can be mended, so that entry
// is taken.
TEST(Sketchbook, RefusesWhatItCouldNotReadBackAndMendsWhatItCan) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Sketchbook book;
    EXPECT_FALSE(book.Offer(Entry("", 1, 1, 1))) << "no creature";
    EXPECT_FALSE(book.Offer(Entry(std::string(65, 'x'), 1, 1, 1))) << "a key past 64 bytes";
    EXPECT_FALSE(book.Offer(Entry("Pig", 4, 1, 1))) << "four stars";
    SketchbookEntry noLevel = Entry("Pig", 1, 1, 1);
    noLevel.level = 0;
    EXPECT_FALSE(book.Offer(noLevel));
    EXPECT_TRUE(book.entries().empty());

    // NaN coverage becomes 0 and precision 1.5 is cut to 1. Of the three points, the one with a
    // NaN goes, the one at 1e9 is pulled in to the coordinate limit on both axes, and (3,4) stays
    // as it is.
    ASSERT_TRUE(book.Offer(Entry("Pig", 1, nan, 1.5f, {{{nan, 0}, {1e9f, -1e9f}, {3, 4}}, {}})));
    const SketchbookEntry& kept = *book.Find("Pig");
    EXPECT_EQ(kept.coverage, 0);
    EXPECT_EQ(kept.precision, 1);
    ASSERT_EQ(kept.strokes.size(), 1u) << "the empty stroke goes";
    EXPECT_EQ(kept.strokes[0],
              (Stroke{{Sketchbook::kMaxCoordinate, -Sketchbook::kMaxCoordinate}, {3, 4}}));
    std::string why;
    // Parse refuses far-off points and scores above 1, so this shows that the mended entry meets
    // the reader's own rules.
    EXPECT_TRUE(Sketchbook::Parse(book.ToJson(), why)) << why;
}

TEST(Sketchbook, StrokesAreThinnedToTheLimitAndKeepTheirEnds) {
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        std::size_t limit;
        bool unchanged;  // nothing to take out
    };
    // Stroke k runs from (0,k) to (k+1,0), so length grows with k and no two strokes share their
    // ends. With two points each there is nothing to thin inside a stroke: 400 points fit a limit
    // of 300 only if whole strokes go.
    std::vector<Stroke> many;
    for (int k = 0; k < 200; ++k)
        many.push_back({{0, static_cast<float>(k)}, {static_cast<float>(k + 1), 0}});
    const Case cases[] = {
        {"a long wavy stroke", {Wave(2000)}, 300, false},
        {"a straight stroke becomes its two ends", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, 300, false},
        {"a short drawing stays as it is", {{{0, 0}, {5, 9}, {10, 0}}}, 300, true},
        {"three waves", {Wave(500, 0), Wave(500, 100), Wave(500, 200)}, 300, false},
        {"two hundred straight strokes: the shortest go", many, 300, false},
        {"single points are strokes too", {{{1, 1}}, {{2, 2}}, {{3, 3}}}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Stroke> thin = Sketchbook::Simplify(c.strokes, c.limit);
        // The limit is for the whole drawing, not for each stroke: three waves of 500 points share
        // the 300.
        EXPECT_LE(PointsIn(thin), c.limit);
        ASSERT_FALSE(thin.empty());
        for (const Stroke& s : thin) {
            // Each stroke kept is one of the originals, with its two ends.
            const auto original = std::find_if(
                c.strokes.begin(), c.strokes.end(),
                [&](const Stroke& o) { return o.front() == s.front() && o.back() == s.back(); });
            EXPECT_NE(original, c.strokes.end());
        }
        if (c.unchanged) {
            EXPECT_EQ(thin, c.strokes);
        }
    }
    // Thinned, the wave still follows its shape: every original point lies near the kept line.
    const Stroke wave = Wave(2000);
    const Stroke thin = Sketchbook::Simplify({wave}, 300).front();
    // Takes each original point to its nearest kept segment. `t` is the place of the foot of the
    // perpendicular along the segment, clamped to 0..1 so that a point past an end is measured to
    // that end. The division needs neighbouring kept points to differ, which holds because x grows
    // with every point of the wave.
    for (const Vec2 p : wave) {
        float nearest = 1e9f;
        for (std::size_t i = 1; i < thin.size(); ++i) {
            const Vec2 a = thin[i - 1], b = thin[i];
            const Vec2 u = b - a, d = p - a;
            const float t =
                std::clamp((d.x * u.x + d.y * u.y) / (u.x * u.x + u.y * u.y), 0.0f, 1.0f);
            nearest = std::min(nearest, (d - u * t).Length());
        }
        ASSERT_LE(nearest, 1.0f) << p.x;
    }
    // The longest strokes stay when some must go.
    const std::vector<Stroke> kept = Sketchbook::Simplify(many, 300);
    // 300 points at two a stroke leave 150 strokes, so the 50 shortest go. The first one left is
    // stroke 50, which ends at x = 51; this also shows that the strokes kept stay in their drawn
    // order.
    EXPECT_EQ(kept.size(), 150u);
    EXPECT_EQ(kept.front().back().x, 51) << "strokes 0 to 49 were the shortest";
}

TEST(Sketchbook, WritesWhatItReadsBackToATenthOfAUnit) {
    Sketchbook book;
    // The coordinates have two decimals so that rounding shows: -11.34 comes back as -11.3 and
    // 164.85 as 164.9. Scores are kept finer, to within 0.0001. The lone point (7,7) must stay a
    // stroke of its own.
    SketchbookEntry pig =
        Entry("Pig", 3, 1, 0.98765f, {{{-11.34f, 164.85f}, {20, -3.04f}}, {{7, 7}}});
    pig.level = 12;
    book.Offer(pig);
    // A key outside ASCII and a drawing with no stars must both survive the trip; the total of 3
    // then comes from the Pig alone.
    book.Offer(Entry("豬", 0, 0.1f, 0.2f));
    std::string why;
    const auto back = Sketchbook::Parse(book.ToJson(), why);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->entries().size(), 2u);
    const SketchbookEntry& read = *back->Find("Pig");
    EXPECT_EQ(read.level, 12);
    EXPECT_EQ(read.stars, 3);
    EXPECT_NEAR(read.precision, 0.98765f, 1e-4);
    ASSERT_EQ(read.strokes.size(), 2u);
    EXPECT_NEAR(read.strokes[0][0].x, -11.3f, 1e-4);
    EXPECT_NEAR(read.strokes[0][0].y, 164.9f, 1e-4);
    EXPECT_EQ(read.strokes[1], (Stroke{{7, 7}}));
    EXPECT_NE(back->Find("豬"), nullptr);
    EXPECT_EQ(back->TotalStars(), 3);
}

TEST(Sketchbook, AFileWithAnythingWrongInItIsNotUsed) {
    const std::string good =
        R"({"version":1,"drawings":[{"creature":"Pig","level":1,"stars":2,"coverage":1,)"
        R"("precision":0.9,"strokes":[[0,0,10,10]]}]})";
    std::string why;
    // The unchanged text has to be accepted first, otherwise the refusals below would prove
    // nothing about the spot each one changes.
    ASSERT_TRUE(Sketchbook::Parse(good, why)) << why;
    // Replaces the first place where `from` occurs. The text must occur in `good`: if it does not,
    // find returns npos and replace throws, so a mistyped case cannot pass unnoticed.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    std::string manyPoints = "[";
    // 301 pairs in one stroke, one point more than a drawing may hold.
    for (int i = 0; i < 301; ++i)
        manyPoints += std::string(i ? "," : "") + "1,2";
    manyPoints += "]";
    // The level 18446744073709551615 is 2^64 - 1, a valid JSON number that would turn into -1 if
    // it were cut to a signed integer before the range check. The last row closes the first
    // drawing early and adds a second, valid in itself, so only the repeated creature is wrong.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"not an object", "[1,2]"},
        {"another version", with("\"version\":1", "\"version\":2")},
        {"no drawings", R"({"version":1})"},
        {"drawings not a list", R"({"version":1,"drawings":{}})"},
        {"a drawing not an object", R"({"version":1,"drawings":[7]})"},
        {"no creature", with("\"creature\":\"Pig\",", "")},
        {"an empty creature", with("\"Pig\"", "\"\"")},
        {"a creature not a string", with("\"Pig\"", "5")},
        {"level 0", with("\"level\":1", "\"level\":0")},
        {"level a fraction", with("\"level\":1", "\"level\":1.5")},
        {"level past the game's", with("\"level\":1", "\"level\":18446744073709551615")},
        {"four stars", with("\"stars\":2", "\"stars\":4")},
        {"negative stars", with("\"stars\":2", "\"stars\":-1")},
        {"a score above 1", with("\"coverage\":1", "\"coverage\":1.5")},
        {"a score as text", with("\"precision\":0.9", "\"precision\":\"0.9\"")},
        {"strokes not a list", with("[[0,0,10,10]]", "7")},
        {"an odd stroke", with("[[0,0,10,10]]", "[[0,0,10]]")},
        {"an empty stroke", with("[[0,0,10,10]]", "[[]]")},
        {"a point as text", with("[[0,0,10,10]]", "[[0,\"0\",10,10]]")},
        {"a point far off the picture", with("[[0,0,10,10]]", "[[0,0,1e30,10]]")},
        {"too many points", with("[[0,0,10,10]]", "[" + manyPoints + "]")},
        {"the same creature twice",
         with("]}]}",
              "]},{\"creature\":\"Pig\",\"level\":1,\"stars\":2,\"coverage\":1,"
              "\"precision\":0.9,\"strokes\":[[0,0]]}]}")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Cleared for every case, so a reason left by an earlier one cannot satisfy the check that
        // this refusal gives its own.
        why.clear();
        EXPECT_FALSE(Sketchbook::Parse(bytes, why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
