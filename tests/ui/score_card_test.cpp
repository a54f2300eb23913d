/*
 * Plays the game from a drawn outline into the fight and checks that the score card tells what the
 * scoring decided. DrawAndFight makes the stroke and presses fight; the tests then compare the
 * decision in DrawCanvas::lastScore, the score lines in the log, the creature in the arena and the
 * card's own widgets. Star timing and wording are tested without a session, through ScoreCard's
 * static functions and the localization file. Slide and star times are expected in terms of
 * ScoreCard's constants, so the expectations move along when a constant changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/replay_driver.h"
#include "battle/creature.h"
#include "battle/level_parent.h"
#include "drawing/draw_canvas.h"
#include "drawing/draw_frame.h"
#include "engine/asset_root.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_raycaster.h"
#include "framework/page_conf.h"
#include "framework/view_manager.h"
#include "game/creature_conf.h"
#include "game/creature_db.h"
#include "game/creature_display_name.h"
#include "game/game_manager.h"
#include "game/icon_outline_conf.h"
#include "support/player_text.h"
#include "ui/draw_session.h"
#include "ui/game_view.h"
#include "ui/score_card.h"

namespace {

using engine::PointerPhase;
using engine::Vec2;
using engine::Vec3;
using Points = std::vector<Vec3>;

// With pld set, a drawing that falls short is still accepted, as the third verdict case expects.
app::SessionConfig Config(bool pld) {
    app::SessionConfig c;
    c.memoryPreferences = true;
    c.platform = "NoAD";
    c.testFeatures = pld;
    return c;
}

// The level-1 creature's outline, back to its start, as a careful player traces it.
Points PigTrace() {
    Points points = IconOutlineConf::GetPath("Pig");
    // front() needs a non-empty path. Passing an element of the vector to its own push_back is
    // allowed even when the vector has to grow.
    points.push_back(points.front());
    return points;
}

// Short strokes in the drawing card's top left corner, well over 10 points.
Points CornerScribble() {
    Points points;
    // The 25 points form a grid of five rows of five, with i % 5 as the column and i / 5 as the
    // row. Point 7 is column 2 of row 1, at (-214, 224). The whole patch spans only x -230 to -198
    // and y 206 to 230, so it cannot follow the creature's outline.
    for (int i = 0; i < 25; ++i)
        points.push_back({-230.0f + 8.0f * static_cast<float>(i % 5),
                          230.0f - 6.0f * static_cast<float>(i / 5), 0});
    return points;
}

// One score log line "匹配度1：count,total,value", read back.
struct Logged {
    // The -1 stands for a line that was not found, and the callers' check for a total above 0 then
    // stops the test.
    int count = -1;
    int total = -1;
};

// Takes the first match for the prefix and leaves the third value unread.
Logged ReadScoreLine(const engine::LogCapture& log, const std::string& prefix) {
    const int at = log.Find(prefix);
    if (at < 0)
        return {};
    const std::string line = log.lines()[static_cast<std::size_t>(at)].substr(
        log.lines()[static_cast<std::size_t>(at)].find(prefix) + prefix.size());
    Logged l;
    // stoi stops at the first character that is not part of the number, so "42,80,0.5" gives 42
    // here, and 80 when read from behind the first comma.
    l.count = std::stoi(line);
    l.total = std::stoi(line.substr(line.find(',') + 1));
    return l;
}

// The whole game on its draw screen; draws one stroke through line-frame points, one move a
// frame, and presses fight.
class ScoreCardTest : public testing::Test {
  protected:
    // It returns void because the ASSERT macros leave the function with a plain return. A failure
    // ends only this helper and the caller runs on, so callers check what they need again.
    static void DrawAndFight(DrawSession& s, const Points& points) {
        const auto frame = DrawFrameOnCanvas();
        ASSERT_TRUE(frame) << "the draw view is not on screen";
        const Vec2 size = engine::ScreenSize(s.world());
        // Line-frame points have y up while the frame's origin is measured with y down, hence the
        // minus. At scale 2, point (10, 5) lands 20 to the right of the origin and 10 above it.
        const auto at = [&](Vec3 p) {
            return app::CanvasToScreen(
                {frame->originX + p.x * frame->scale, frame->originY - p.y * frame->scale}, size);
        };
        // The first Move repeats the position of the Down, and the Up repeats the last Move, so
        // the stroke has no jump at either end.
        s.Push(PointerPhase::Down, 0, at(points.front()));
        for (const Vec3& p : points)
            s.Push(PointerPhase::Move, 0, at(p));
        s.Push(PointerPhase::Up, 0, at(points.back()));
        s.Step();
        ASSERT_TRUE(s.Tap("BtnAttack"));
    }
    // Gives null when there is no card, which the test without a scored drawing relies on.
    static ScoreCard* Card(DrawSession& s) { return s.world().FindObjectOfType<ScoreCard>(); }
    // The card's rectangle in canvas units (y up, origin at the canvas centre).
    static engine::UiRect CanvasRect(const engine::SceneObject& o) {
        // Corners 0 and 2 lie diagonally opposite, so their differences are the width and height.
        // This holds only while the object is not rotated.
        const auto corners = o.GetComponent<engine::RectTransform>()->canvasCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
    // The comparisons are strict, so rectangles that merely touch do not overlap: with a spanning
    // 0 to 10 and b starting at 10, 10 < 10 is false.
    static bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
};

// accepted and reached differ in one case only: under the test switch a poor drawing is accepted
// although it did not reach the needed score.
struct VerdictCase {
    const char* name;
    Points strokes;
    bool pld;
    bool accepted;
    bool reached;
    // The English verdict; {0} stands for the creature that fights.
    std::string verdict;
    int stars;
};

TEST_F(ScoreCardTest, ShowsTheLoggedScoresAndWhatTheDecisionSummoned) {
    const VerdictCase cases[] = {
        {"a faithful trace", PigTrace(), false, true, true, "Well drawn! {0} joins the fight.", 3},
        {"a corner scribble", CornerScribble(), false, false, false,
         "Not close enough: {0} came instead.", 0},
        {"a corner scribble under the test switch", CornerScribble(), true, true, false,
         "Short of the line, but the test switch lets {0} fight.", 0},
        {"a faithful trace under the test switch", PigTrace(), true, true, true,
         "Well drawn! {0} joins the fight.", 3},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        DrawSession s(Config(c.pld));
        DrawAndFight(s, c.strokes);
        // The moment has to lie after the last star has filled and before the card leaves, since
        // text and stars are both read below.
        s.StepSeconds(1.5);
        ASSERT_TRUE(DrawCanvas::I && DrawCanvas::I->lastScore);
        const DrawScore& score = *DrawCanvas::I->lastScore;
        EXPECT_EQ(score.accepted, c.accepted);
        EXPECT_EQ(score.Reached(), c.reached);
        ASSERT_NE(score.drawn, nullptr);
        EXPECT_EQ(score.drawn->Name, "Pig");
        // What the card names is what stands in the arena.
        ASSERT_TRUE(LevelParent::I && LevelParent::I->player);
        EXPECT_EQ(score.summoned, LevelParent::I->player->db);
        // The drawn creature is the Pig in every case, so a refused drawing must have brought a
        // different one.
        EXPECT_EQ(score.summoned == score.drawn, c.accepted);

        // The flags behind the card are the points the log counted.
        const Logged cover = ReadScoreLine(log, "匹配度1：");
        const Logged near = ReadScoreLine(log, "匹配度2：");
        // Both totals are divisors further down, so a zero or a missing log line has to stop the
        // test here.
        ASSERT_GT(cover.total, 0);
        ASSERT_GT(near.total, 0);
        EXPECT_EQ(static_cast<int>(score.covered.size()), cover.total);
        EXPECT_EQ(std::count(score.covered.begin(), score.covered.end(), true), cover.count);
        EXPECT_EQ(static_cast<int>(score.nearPoints.size()), near.total);
        EXPECT_EQ(std::count(score.nearPoints.begin(), score.nearPoints.end(), true), near.count);

        ScoreCard* card = Card(s);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->scores && card->verdict);
        // Whole percents rounded down, from the logged counts.
        const std::string expected =
            "Outline " + std::to_string(100 * cover.count / cover.total) + " % · Precision " +
            std::to_string(100 * near.count / near.total) + " % · needed 50 %";
        // The factor 100 comes before the integer division: 2 of 3 gives 200 / 3 = 66, whereas
        // dividing first would give 0.
        EXPECT_EQ(card->scores->text(), expected);
        std::string verdict = c.verdict;
        // Each verdict in the table must contain {0}; without it find returns npos and replace
        // throws.
        verdict.replace(verdict.find("{0}"), 3, CreatureDisplayName(*score.summoned));
        EXPECT_EQ(card->verdict->text(), verdict);
        // An outline without triangles would leave the picture on the card blank.
        EXPECT_FALSE(card->outline->mesh().indices.empty());

        // By now every earned star has filled, and only those.
        EXPECT_EQ(score.stars, c.stars);
        for (std::size_t k = 0; k < card->stars.size(); ++k) {
            ASSERT_TRUE(card->stars[k] && card->stars[k]->sprite());
            EXPECT_EQ(card->stars[k]->sprite()->name,
                      static_cast<int>(k) < c.stars ? "star_full" : "star_empty")
                << "star " << k;
        }
    }
}

// index counts from 0 and earned from 1, so with two stars earned, index 2 is the first that stays
// empty.
struct StarTimeCase {
    const char* name;
    int index, earned;
    float elapsed;
    bool filled;
    bool popping;
};

TEST(ScoreCardStars, FillOneAfterAnotherOnceTheCardIsInEachWithAShortPop) {
    // Star k is due at first + k * gap and pops for pop seconds. Sampling half a pop after a due
    // time catches a star both filled and enlarged, while the next one is still empty.
    const float first = ScoreCard::kFirstStarAt;
    const float gap = ScoreCard::kStarGap;
    const float pop = ScoreCard::kPopSeconds;
    const StarTimeCase cases[] = {
        {"while the card slides in", 0, 3, ScoreCard::kShowAt + 0.1f, false, false},
        {"the first, as it fills", 0, 3, first + pop / 2, true, true},
        {"the second waits its turn", 1, 3, first + pop / 2, false, false},
        {"the second in its turn", 1, 3, first + gap + pop / 2, true, true},
        {"the first, settled", 0, 3, first + pop + 0.01f, true, false},
        {"a star not earned never fills", 2, 2, first + 3 * gap + 1, false, false},
        {"no star for a failed drawing", 0, 0, ScoreCard::kGoneAt, false, false},
        {"the last of three, settled", 2, 3, first + 2 * gap + pop + 0.01f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScoreCard::StarFilled(c.index, c.earned, c.elapsed), c.filled);
        const float scale = ScoreCard::StarScale(c.index, c.earned, c.elapsed);
        // In mid-pop the scale must be clearly above normal without passing the peak. At all other
        // times, and for stars that never fill, it is exactly 1.
        if (c.popping) {
            EXPECT_GT(scale, 1.2f);
            EXPECT_LE(scale, ScoreCard::kPopScale);
        } else {
            EXPECT_FLOAT_EQ(scale, 1);
        }
    }
}

TEST_F(ScoreCardTest, SlidesInHoldsAboutThreeSecondsAndSlidesAway) {
    DrawSession s(Config(false));
    DrawAndFight(s, PigTrace());
    ScoreCard* card = Card(s);
    ASSERT_NE(card, nullptr);
    // The handle is still read after the card has gone, so the card is expected to be switched off
    // rather than destroyed.
    const engine::Handle<engine::SceneObject> object(&card->gameObject());
    int hiddenFrames = 0, fullFrames = 0, frames = 0;
    bool gone = false;
    // Six seconds at 60 frames each is the limit, so a card that never leaves fails instead of
    // looping forever. The break skips the increment, so frames counts only the steps after which
    // the card was still active.
    for (; frames < 6 * 60 && !gone; ++frames) {
        s.Step();
        if (!object->activeInHierarchy()) {
            gone = true;
            break;
        }
        const auto rect = engine::ScreenRectOf(*object);
        ASSERT_TRUE(rect);
        // Screen y grows downward from 0 at the top edge. A card that is partly in view counts in
        // neither total, which keeps the slides out of both.
        if (rect->y + rect->h <= 0)
            ++hiddenFrames;  // wholly above the top edge
        else if (rect->y >= 0)
            ++fullFrames;
    }
    ASSERT_TRUE(gone) << "the card never went away";
    const double seconds = frames / 60.0;
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(seconds, ScoreCard::kGoneAt, 0.05);
    EXPECT_NEAR(hiddenFrames / 60.0, ScoreCard::kShowAt, 0.05) << "it waits for the screen";
    // Wholly on screen for the hold plus the ends of the two slides.
    EXPECT_GE(fullFrames / 60.0, ScoreCard::kHoldSeconds);
    EXPECT_LE(fullFrames / 60.0, ScoreCard::kHoldSeconds + 2 * ScoreCard::kSlideSeconds);
    s.StepSeconds(2);
    EXPECT_FALSE(object->activeInHierarchy()) << "it stays gone";
}

TEST_F(ScoreCardTest, TakesNoPointerAndCoversNeitherTheCreaturesNorTheScreensOwnParts) {
    DrawSession s(Config(true));
    DrawAndFight(s, PigTrace());
    s.StepSeconds(1.5);
    ScoreCard* card = Card(s);
    ASSERT_NE(card, nullptr);
    const engine::SceneObject& o = card->gameObject();
    std::vector<engine::Graphic*> graphics;
    // Walks the whole subtree with an explicit stack, inactive children included, so a hidden part
    // that takes presses is found too.
    std::vector<const engine::SceneObject*> open{&o};
    while (!open.empty()) {
        const engine::SceneObject* next = open.back();
        open.pop_back();
        if (auto* g = next->GetComponent<engine::Graphic>())
            graphics.push_back(g);
        for (int i = 0; i < next->childCount(); ++i)
            open.push_back(&next->GetChild(i));
    }
    // Without a minimum, the loop below would pass on an empty list.
    ASSERT_GE(graphics.size(), 4u);
    for (const engine::Graphic* g : graphics)
        EXPECT_FALSE(g->raycastTarget()) << g->gameObject().name();
    // A press anywhere on the card reaches nothing of it.
    const auto rect = engine::ScreenRectOf(o);
    ASSERT_TRUE(rect);
    for (const Vec2 p :
         {Vec2{rect->x + rect->w / 2, rect->y + rect->h / 2}, Vec2{rect->x + 10, rect->y + 10},
          Vec2{rect->x + rect->w - 10, rect->y + rect->h - 10}}) {
        // The name is streamed only when the expectation fails, and it can fail only with a hit,
        // so a null hit is never dereferenced.
        const engine::Graphic* hit = engine::RaycastUi(s.world(), p);
        EXPECT_TRUE(!hit || !hit->gameObject().IsChildOf(o)) << hit->gameObject().name();
    }

    // Clear of the boss warning and the environment button (shown with the test switch).
    const engine::UiRect cardRect = CanvasRect(o);
    ASSERT_TRUE(GameView::I && GameView::I->tipsBoss && GameView::I->btnEnv);
    // Both rectangles are in canvas units, so the result does not depend on the screen's scale.
    EXPECT_FALSE(Overlap(cardRect, CanvasRect(*GameView::I->tipsBoss)));
    EXPECT_FALSE(Overlap(cardRect, CanvasRect(*GameView::I->btnEnv)));

    // Every creature's box lies below the card on screen.
    const LevelParent& stage = *LevelParent::I;
    ASSERT_TRUE(stage.childCamera);
    const auto* camera = stage.childCamera->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // The handles may be empty at this point; the loop checks each pointer before using it.
    std::vector<const Creature*> creatures{stage.player.Get()};
    for (const auto& e : stage.enemy)
        creatures.push_back(e.Get());
    for (const Creature* creature : creatures) {
        ASSERT_NE(creature, nullptr);
        const auto* box = creature->gameObject().GetComponentInChildren<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The top centre of the box is worked out in the box's own space and then moved to the
        // world, so the creature's scale and position are taken into account.
        const Vec3 head = box->gameObject().localToWorld().TransformPoint(
            box->center + Vec3{0, box->size.y / 2, 0});
        EXPECT_GT(camera->WorldToScreenPoint(head).y, rect->y + rect->h)
            << creature->gameObject().name();
    }
}

TEST_F(ScoreCardTest, NoCardWithoutADrawingScoredForThisFight) {
    engine::LogCapture log;
    DrawSession s(Config(false));
    ASSERT_TRUE(DrawCanvas::I);
    // An older decision, as a fight before this one left it.
    DrawCanvas::I->lastScore = DrawScore{};
    DrawCanvas::I->lastScore->frame = 1;
    // Opens the fight directly instead of through the fight button, so no drawing is scored on the
    // way in.
    ViewManager::I->Open(PageConf::GameView);
    s.Step();
    ScoreCard* card = Card(s);
    EXPECT_EQ(card, nullptr);
    EXPECT_TRUE(log.Contains("ScoreCard: no drawing was scored for this fight"));
}

// Whatever the language and whichever creature comes, the card names it as the player reads it,
// never by its table key.
TEST(ScoreCardTerms, VerdictsNameTheCreatureAsThePlayerReadsIt) {
    test::InEveryLanguage([](const std::string&) {
        for (const int id : CreatureConf::allIdList) {
            DrawScore score;
            // The id is used as an index, so each listed id must be a valid position in the list.
            score.summoned = &CreatureConf::list[static_cast<std::size_t>(id)];
            SCOPED_TRACE(score.summoned->Name);
            // Both outcomes are tried because each has its own sentence, and either could lose the
            // name.
            for (const bool accepted : {true, false}) {
                score.accepted = accepted;
                const std::string verdict = ScoreCard::VerdictText(score);
                EXPECT_NE(verdict.find(CreatureDisplayName(*score.summoned)), std::string::npos)
                    << verdict;
                EXPECT_EQ(test::UnreadableName(verdict), "") << verdict;
            }
        }
    });
}

// Every language keeps the places where the numbers and the creature's name go.
TEST(ScoreCardTerms, EveryLanguageKeepsThePlaceholders) {
    std::ifstream in(std::string(INKBRAWL_SOURCE_ASSETS) + "/Localization/terms.json");
    // parse throws on a file it cannot read, and at() on a missing key, so a missing language also
    // fails the test.
    const nlohmann::json terms = nlohmann::json::parse(in).at("terms");
    // The number says how many placeholders are required, counted from {0}: 3 asks for {0}, {1}
    // and {2}.
    const std::pair<const char*, int> used[] = {
        {"ScoreLine", 3}, {"ScoreGood", 1}, {"ScorePoor", 1}, {"ScoreTestPass", 1}};
    for (const auto& [term, placeholders] : used) {
        SCOPED_TRACE(term);
        ASSERT_TRUE(terms.contains(term));
        for (const char* language : {"English", "Chinese(Simplified)", "Chinese(Traditional)"}) {
            const std::string text = terms.at(term).at(language).get<std::string>();
            for (int i = 0; i < placeholders; ++i)
                EXPECT_NE(text.find("{" + std::to_string(i) + "}"), std::string::npos) << language;
        }
    }
}

}  // namespace
