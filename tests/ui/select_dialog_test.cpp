/*
 * Plays the two creature choosing dialogs the way a finger does, with taps, drags and stepped
 * frames, then compares the dialog's entries with CreatureConf and the choice with GameManager and
 * DrawCanvas. Most tests go through SelectSession, which boots a DrawSession, taps the button that
 * opens a dialog and hands the built dialog back. The test for missing assets builds a bare
 * ScreenWorld instead, so that it can take the pictures and the entry template away. Expected
 * creatures are compared by address, because the game state points into the CreatureConf table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/chooser_dialog_templates.h"
#include "drawing/draw_canvas.h"
#include "engine/asset_root.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scratch_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/dialog_manager.h"
#include "game/creature_conf.h"
#include "game/creature_display_name.h"
#include "game/game_manager.h"
#include "game/icon_outline_conf.h"
#include "support/player_text.h"
#include "support/screen_world.h"
#include "ui/creature_select_dialog.h"
#include "ui/draw_session.h"

namespace {

app::SessionConfig TestFeatures() {
    app::SessionConfig c;
    c.memoryPreferences = true;
    c.testFeatures = true;
    return c;
}

// Returns a reference into the table itself, so its address can be compared with the pointers
// GameManager holds. An unknown name throws, which ends the test at the misspelled name instead of
// passing on a null.
const CreatureDb& Creature(const std::string& name) {
    for (const CreatureDb& c : CreatureConf::list) {
        if (c.Name == name)
            return c;
    }
    throw std::out_of_range("no creature " + name);
}

// The real game on its draw screen with the test switch on, and one of the choosing dialogs
// opened from its button.
struct SelectSession {
    DrawSession s;

    explicit SelectSession(int level = 1) : s(TestFeatures(), level) {}

    // Both buttons open a dialog of the same type, so the search by type serves either one. The
    // result is a reference and cannot be null, hence the throw when no dialog is found; a failed
    // tap is recorded first and shows the likely cause.
    CreatureSelectDialog& Open(const std::string& button) {
        EXPECT_TRUE(s.Tap(button));
        s.StepSeconds(0.3);  // popped open and built
        auto* dialog = s.world().FindObjectOfType<CreatureSelectDialog>();
        if (!dialog)
            throw std::runtime_error(button + " opened no creature list");
        return *dialog;
    }
    // Indexes of the entries that are on.
    static std::vector<std::size_t> Marked(const CreatureSelectDialog& d) {
        std::vector<std::size_t> on;
        for (std::size_t i = 0; i < d.toggleList.size(); ++i) {
            if (d.toggleList[i] && d.toggleList[i]->isOn())
                on.push_back(i);
        }
        return on;
    }
    // Gives the place of a creature in the shown order, which is the order of idList(). An id that
    // is not in the list gives ids.size(), one past the last entry, which can equal no marked
    // index.
    static std::size_t IndexOf(int id) {
        const auto& ids = CreatureConf::idList();
        return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }
    // The toggle group's object is the parent of the entries and the part that scrolls. Its
    // anchored y grows as the list moves up under the finger.
    engine::RectTransform& Content(const CreatureSelectDialog& d) {
        return *d.toggleGroup->GetComponent<engine::RectTransform>();
    }
    // A finger pressed at `from`, moved by `dy` pixels (up when negative) in small steps, lifted.
    void Drag(engine::Vec2 from, float dy) {
        s.Push(engine::PointerPhase::Down, 0, from);
        // The added one gives even a short drag a move and keeps each step under 100 pixels: -600
        // makes 7 moves of about 86 pixels, 300 makes 4 of 75. The last move already reaches the
        // end point, so lifting the finger there adds no further travel.
        const int steps = static_cast<int>(std::abs(dy) / 100) + 1;
        for (int i = 1; i <= steps; ++i)
            s.Push(engine::PointerPhase::Move, 0,
                   {from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(steps)});
        s.Push(engine::PointerPhase::Up, 0, {from.x, from.y + dy});
    }
};

TEST(SelectDialogTest, BothListsShowEveryCreatureInIdOrderWithTheCurrentOneMarked) {
    const char* buttons[] = {"BtnSelect", "BtnSelectMy"};
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        // Started before the session boots, so a picture reported missing during boot is caught as
        // well as one missing from the dialog.
        engine::LogCapture log;
        SelectSession f;
        CreatureSelectDialog& d = f.Open(button);
        EXPECT_FALSE(log.Contains("Resources:")) << "every picture is there";
        ASSERT_EQ(d.toggleList.size(), 96u);
        for (std::size_t i = 0; i < d.toggleList.size(); ++i) {
            // An id is also the creature's position in CreatureConf::list, while idList() holds
            // the order in which the entries are shown.
            const CreatureDb& c = CreatureConf::list.at(CreatureConf::idList()[i]);
            engine::SceneObject& entry = d.toggleList[i]->gameObject();
            EXPECT_EQ(entry.name(), c.Name);
            EXPECT_EQ(entry.parent(), d.toggleGroup.Get());
            EXPECT_EQ(entry.GetComponentInChildren<engine::Text>()->text(), CreatureDisplayName(c));
            const auto* icon = entry.Find("Image")->GetComponent<engine::Image>();
            ASSERT_TRUE(icon->sprite()) << c.Name;
            EXPECT_TRUE(icon->enabled());
        }
        EXPECT_EQ(d.toggleList.front()->gameObject().name(), "Bat");
        const GameManager& gm = *GameManager::I;
        // The dialog behind BtnSelect marks the first enemy, the one behind BtnSelectMy the
        // player's creature, so the expected index depends on the button.
        const int current = std::string(button) == "BtnSelect" ? gm.enemy[0]->Id : gm.player->Id;
        EXPECT_EQ(SelectSession::Marked(d), std::vector{SelectSession::IndexOf(current)});
    }
}

TEST(SelectDialogTest, EveryLanguageShowsTheNamesOfThePicturesNeverTheKeys) {
    test::InEveryLanguage([](const std::string&) {
        // The session is made inside the callback, so the dialog is built afresh in each language
        // instead of being relabelled.
        SelectSession f;
        CreatureSelectDialog& d = f.Open("BtnSelect");
        ASSERT_EQ(d.toggleList.size(), CreatureConf::idList().size());
        for (std::size_t i = 0; i < d.toggleList.size(); ++i) {
            const CreatureDb& c = CreatureConf::list.at(CreatureConf::idList()[i]);
            SCOPED_TRACE(c.Name);
            const std::string shown =
                d.toggleList[i]->gameObject().GetComponentInChildren<engine::Text>()->text();
            EXPECT_EQ(shown, CreatureDisplayName(c));
            EXPECT_EQ(test::UnreadableName(shown), "");
        }
    });
}

TEST(SelectDialogTest, ChoosingAnEnemyReplacesOnlyTheFirstOfABossLevel) {
    SelectSession f(5);
    GameManager& gm = *GameManager::I;
    ASSERT_EQ(gm.enemy.size(), 2u);
    // Level 5 brings two enemies. The second one and the player are remembered before the tap, to
    // show afterwards that the choice touched neither.
    const CreatureDb* second = gm.enemy[1];
    const CreatureDb* player = gm.player;
    const CreatureDb& bat = Creature("Bat");
    // This must come before Open, which marks the entry of the current enemy. If Bat were marked
    // already, tapping it would change nothing and the test would prove nothing.
    if (gm.enemy[0] == &bat)
        gm.enemy[0] = &Creature("Bee");  // so choosing Bat is a change
    CreatureSelectDialog& d = f.Open("BtnSelect");
    ASSERT_TRUE(f.s.Tap("Bat"));
    EXPECT_EQ(gm.enemy[0], &bat);
    EXPECT_EQ(gm.enemy[1], second);
    EXPECT_EQ(gm.player, player);
    // Bat is the first entry in id order, so its index is 0.
    EXPECT_EQ(SelectSession::Marked(d), std::vector<std::size_t>{0});
}

TEST(SelectDialogTest, ChoosingTheOwnCreatureLoadsItIntoTheCanvasAndHidesTheGuide) {
    SelectSession f;  // level 1, where the guide shows
    ASSERT_TRUE(DrawCanvas::I);
    ASSERT_TRUE(DrawCanvas::I->guide);
    // Checked before the choice, since otherwise a guide that never showed would satisfy the last
    // line too.
    EXPECT_TRUE(DrawCanvas::I->guide->activeSelf());
    f.Open("BtnSelectMy");
    ASSERT_TRUE(f.s.Tap("Bat"));
    const GameManager& gm = *GameManager::I;
    EXPECT_EQ(gm.player, &Creature("Bat"));
    EXPECT_EQ(gm.icon, "Bat");
    // The addresses are compared: the canvas points at the outline in the table, not at a copy of
    // it.
    EXPECT_EQ(DrawCanvas::I->iconOutline, &IconOutlineConf::GetPath("Bat"));
    EXPECT_TRUE(DrawCanvas::I->lineList.empty());
    EXPECT_FALSE(DrawCanvas::I->guide->activeSelf());
}

// Opening marks the current creature (which refreshes the canvas once); tapping that entry
// again changes nothing, tapping another chooses it.
TEST(SelectDialogTest, OnlyAChangeOfTheMarkedEntryRunsItsHandler) {
    // Declared ahead of the session so the refreshes logged while booting are counted in the
    // starting number.
    engine::LogCapture log;
    SelectSession f;
    const std::string current = GameManager::I->player->Name;
    // Counts the canvas refreshes for one icon by the line each of them logs. The whole line has
    // to match, so a longer name that begins with the same letters is not counted.
    auto refreshes = [&](const std::string& icon) {
        int n = 0;
        for (const std::string& line : log.lines())
            n += line == ">>>>>>>" + icon ? 1 : 0;
        return n;
    };
    const int before = refreshes(current);
    CreatureSelectDialog& d = f.Open("BtnSelectMy");
    EXPECT_EQ(refreshes(current), before + 1);
    ASSERT_TRUE(f.s.Tap(current));
    EXPECT_EQ(refreshes(current), before + 1);
    EXPECT_EQ(SelectSession::Marked(d).size(), 1u);
    const std::string other = current == "Bee" ? "Bat" : "Bee";
    ASSERT_TRUE(f.s.Tap(other));
    // An absolute count, unlike the ones above: this creature was not loaded earlier in the
    // session, so its one refresh comes from the tap.
    EXPECT_EQ(refreshes(other), 1);
    EXPECT_EQ(GameManager::I->player->Name, other);
}

// A finger dragged over the cards scrolls the list without choosing and without rebuilding
// it; the list stops at its ends.
TEST(SelectDialogTest, DraggingScrollsTheListAndATapAfterwardsChooses) {
    SelectSession f;
    CreatureSelectDialog& d = f.Open("BtnSelect");
    const CreatureDb* enemy = GameManager::I->enemy[0];
    engine::RectTransform& content = f.Content(d);
    const float top = content.anchoredPosition().y;
    // The centre is taken before any scrolling, so the first drag surely starts on a card. Later
    // drags reuse only its x, to stay in the same column.
    const auto bee = engine::ScreenCenterOf(*f.s.world().FindObject("Bee"));
    ASSERT_TRUE(bee);
    f.Drag(*bee, 300);  // pulled down at the top: nothing lies above
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, top);
    // The finger goes from y 1000 to y 400 and the content follows one to one, hence 600 with a
    // tolerance of 1 for rounding.
    f.Drag({bee->x, 1000}, -600);
    EXPECT_NEAR(content.anchoredPosition().y, top + 600, 1);
    EXPECT_EQ(GameManager::I->enemy[0], enemy) << "a drag chooses nothing";
    // An entry well down the list, tapped while the content is shifted, shows that the cards still
    // take a tap at their new places.
    const CreatureDb& far = CreatureConf::list.at(CreatureConf::idList()[28]);
    ASSERT_TRUE(f.s.Tap(far.Name));
    EXPECT_EQ(GameManager::I->enemy[0], &far);
    // Together with the first 600 these ask for 4600, more than the list has to give. It halts at
    // its end, and the further 400 below then moves nothing.
    for (int i = 0; i < 4; ++i)
        f.Drag({bee->x, 1200}, -1000);
    const float bottom = content.anchoredPosition().y;
    EXPECT_GT(bottom, top + 3000);
    f.Drag({bee->x, 1100}, -400);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, bottom);
    EXPECT_EQ(d.toggleList.size(), 96u);
    for (const auto& toggle : d.toggleList)
        EXPECT_TRUE(toggle) << "an entry was rebuilt";
}

// Without the icon pictures every entry is there with an empty image; an entry template
// without a toggle, or no template at all, leaves an empty list and one log line.
TEST(SelectDialogTest, MissingPicturesOrEntryTemplatesLeaveASafeList) {
    // Puts the asset root back even when an assertion leaves the test early. It is declared first
    // and so destroyed last, after the world and the scratch folder are gone.
    struct AssetsBack {
        ~AssetsBack() { engine::Resources::SetAssetRoot(engine::AssetPath("")); }
    } restore;
    ScratchFolder empty;
    engine::Resources::SetAssetRoot(empty.path().string());
    ScreenWorld env;
    content::RegisterChooserDialogTemplates(env.world);
    env.world.RegisterTemplate("Test/NoToggle", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
    });
    // The dialog reads its current creature from the GameManager, so one has to exist before the
    // first dialog is made. Bat as the enemy makes the first entry the marked one.
    auto& gm = env.world.CreateObject("GameManager").AddComponent<GameManager>();
    gm.enemy = {&Creature("Bat")};
    struct Case {
        const char* entry;
        std::size_t entries;
        const char* logged;
    };
    // The first case keeps the real entry template but finds no pictures, the second uses a
    // template that can be built but carries no toggle, the third names one that was never
    // registered.
    const Case cases[] = {{content::kCreatureToggle, CreatureConf::idList().size(), "no sprite"},
                          {"Test/NoToggle", 0, "has no toggle"},
                          {"Test/Nothing", 0, "Test/Nothing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::LogCapture log;
        engine::SceneObject& root = env.world.Instantiate("UI/Dialog/SelectDialog", &env.canvas);
        auto& d = *root.GetComponent<CreatureSelectDialog>();
        // Set between Instantiate and the first step, because the entries are built during that
        // step. A frame later the dialog would already have used its own template.
        d.toggleTemplate = c.entry;
        env.Step();
        ASSERT_EQ(d.toggleList.size(), c.entries);
        for (const auto& t : d.toggleList)
            EXPECT_FALSE(t->gameObject().Find("Image")->GetComponent<engine::Image>()->enabled());
        if (c.entries > 0) {
            EXPECT_TRUE(d.toggleList.front()->isOn()) << "Bat, the enemy, is marked";
        }
        EXPECT_TRUE(log.Contains(c.logged));
        // Each case gets its own dialog, and the frame stepped here separates the old one from the
        // next.
        root.Destroy();
        env.Step();
    }
}

TEST(SelectDialogTest, TheCloseButtonClosesTheList) {
    SelectSession f;
    f.Open("BtnSelectMy");
    // Asserted first, as the closing check would also pass if no dialog had ever opened.
    ASSERT_TRUE(DialogManager::I->IsOpen("UI/Dialog/SelectMyDialog"));
    ASSERT_TRUE(f.s.Tap("BtnClose"));
    EXPECT_FALSE(DialogManager::I->IsOpen());
}

}  // namespace
