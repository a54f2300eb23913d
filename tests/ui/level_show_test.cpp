/*
 * Builds a row of five badges by hand, sets a level, and checks what LevelShow makes each badge
 * display. RowFor does the building, runs one frame and copies the outcome into plain Badge
 * values, which the row tests then compare. The block arithmetic behind the row is tested on its
 * own, without a world.
 */
#include <gtest/gtest.h>

#include "game/game_manager.h"
#include "support/screen_world.h"
#include "ui/level_show.h"

namespace {

struct Badge {
    bool textShown;
    std::string text;
    bool checkShown;
    char sprite;  // 'n' normal, 's' selected, 'b' boss
    bool markShown;
};

class LevelShowTest : public testing::Test {
  protected:
    ScreenWorld env;
    std::shared_ptr<engine::Sprite> normal = Sprite("normal");
    std::shared_ptr<engine::Sprite> select = Sprite("select");
    std::shared_ptr<engine::Sprite> boss = Sprite("boss");

    // The first letter of the name later becomes Badge::sprite, so the three names must begin with
    // different letters.
    static std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = name;
        s->rect = {0, 0, 80, 80};
        return s;
    }

    // Calls within one test share the same world: each adds its own GameManager and row, and
    // nothing here removes the earlier ones.
    std::vector<Badge> RowFor(int level) {
        engine::SceneObject& gmObject = env.world.CreateObject("GameManager");
        GameManager& gm = gmObject.AddComponent<GameManager>();
        gm.level = level;
        engine::SceneObject& row = env.world.CreateObject("Row", &env.canvas);
        row.AddComponent<engine::RectTransform>();
        LevelShow& show = row.AddComponent<LevelShow>();
        std::vector<LevelItem*> items;
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& badge = env.world.CreateObject("Badge", &row);
            badge.AddComponent<engine::RectTransform>();
            LevelItem& item = badge.AddComponent<LevelItem>();
            item.bg = &badge.AddComponent<engine::Image>();
            engine::SceneObject& label = env.world.CreateObject("Text", &badge);
            label.AddComponent<engine::RectTransform>();
            item.text = &label.AddComponent<engine::Text>();
            item.check = &env.world.CreateObject("Check", &badge);
            item.currentMark = &env.world.CreateObject("CurrentMark", &badge);
            item.normalSprite = normal;
            item.selectSprite = select;
            item.bossSprite = boss;
            // The order of adding fixes the position: entry i of the list is badge i in the
            // returned row.
            show.list.emplace_back(&item);
            items.push_back(&item);
        }
        // The level, the list and each item's parts must all be set by now, as the row is read
        // after this single frame.
        env.Step();
        std::vector<Badge> out;
        for (LevelItem* item : items) {
            const auto& sprite = item->bg->sprite();
            // A badge without a sprite gives '?', which matches none of the three letters.
            out.push_back({item->text->gameObject().activeSelf(), item->text->text(),
                           item->check->activeSelf(), sprite ? sprite->name[0] : '?',
                           item->currentMark->activeSelf()});
        }
        return out;
    }
};

TEST_F(LevelShowTest, RowShowsTheBlockOfFiveAroundTheCurrentLevel) {
    struct Case {
        int level;
        std::vector<std::string> expected;  // per badge: "check", "#N" current, "N", "boss"
    } cases[] = {
        {7, {"check", "#7", "8", "9", "boss"}},
        {5, {"check", "check", "check", "check", "boss"}},
        {6, {"#6", "7", "8", "9", "boss"}},
        {1, {"#1", "2", "3", "4", "boss"}},
    };
    // Level 7 lies in the block 6 to 10: 6 is done, 7 is current, 8 and 9 are ahead and 10 is the
    // boss. At level 5 the last badge is current, yet still reads as the boss.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto row = RowFor(c.level);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Badge& b = row[i];
            std::string seen;
            // Each branch accepts one full combination of parts. A mixture, such as text and check
            // together, leaves the string empty and so fails the comparison.
            if (b.sprite == 'b' && !b.textShown && !b.checkShown) {
                seen = "boss";
            } else if (b.checkShown && !b.textShown && b.sprite == 'n') {
                seen = "check";
            } else if (b.textShown && !b.checkShown) {
                seen = (b.sprite == 's' ? "#" : "") + b.text;
            }
            EXPECT_EQ(seen, c.expected[i]) << "badge " << i;
        }
    }
}

TEST_F(LevelShowTest, OnlyTheCurrentBossLevelWearsTheCurrentMark) {
    // The second number is the index of the marked badge. No index equals -1, so with it every
    // badge must be unmarked.
    const std::pair<int, int> cases[] = {{5, 4}, {10, 4}, {7, -1}, {4, -1}, {11, -1}};
    for (auto [level, marked] : cases) {
        SCOPED_TRACE(level);
        const auto row = RowFor(level);
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            EXPECT_EQ(row[static_cast<std::size_t>(i)].markShown, i == marked) << "badge " << i;
            if (i == marked) {
                EXPECT_EQ(row[static_cast<std::size_t>(i)].sprite, 'b') << "still the boss";
            }
        }
    }
}

TEST(LevelShowBlock, FirstLevelOfTheBlock) {
    // Blocks run 1 to 5, 6 to 10 and so on: 5 still gives 1, 6 starts the next, and 99 falls in
    // the block from 96. Level 0 is expected to count with the first block.
    const std::pair<int, int> cases[] = {{0, 1},  {1, 1},   {5, 1},  {6, 6},
                                         {10, 6}, {11, 11}, {99, 96}};
    for (auto [level, first] : cases)
        EXPECT_EQ(LevelShow::FirstOfBlock(level), first) << level;
}

}  // namespace
