/*
 * Records finished drawings straight into the SketchbookStore, opens the sketchbook from its
 * button on the draw screen and compares its frames, names and stars with what was recorded. A
 * DrawSession has to exist before Drew() is called, since it brings up the store, and the tests
 * record before they open the book so that the drawings are in it. From there they follow a
 * drawing to its large page and back with the back keys, and repeat the texts in each language.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drawing/sketchbook_store.h"
#include "engine/localization.h"
#include "engine/ui/button.h"
#include "framework/dialog_manager.h"
#include "framework/page_conf.h"
#include "game/creature_conf.h"
#include "game/creature_display_name.h"
#include "ui/draw_session.h"
#include "ui/sketchbook_dialog.h"

namespace {

app::SessionConfig Config() {
    app::SessionConfig c;
    c.memoryPreferences = true;
    c.platform = "NoAD";
    return c;
}

const CreatureDb& Named(const std::string& key) {
    for (const CreatureDb& c : CreatureConf::list) {
        if (c.Name == key)
            return c;
    }
    throw std::out_of_range(key);
}

// A drawing of `key` scored as the canvas scores one, handed to the book.
void Drew(const std::string& key, int stars, int level) {
    DrawScore score;
    score.drawn = &Named(key);
    score.level = level;
    score.stars = stars;
    score.coverage = 0.9f;
    score.precision = 0.9f;
    score.strokes = {{{-100, 0, 0}, {0, 100, 0}, {100, 0, 0}}};
    ASSERT_TRUE(SketchbookStore::I);
    ASSERT_TRUE(SketchbookStore::I->Record(score));
}

// Returns null both when the button cannot be tapped and when no book appears, so callers assert
// on the result before using it.
SketchbookDialog* Open(DrawSession& s) {
    if (!s.Tap("BtnSketchbook"))
        return nullptr;
    s.StepSeconds(0.4);
    return s.world().FindObjectOfType<SketchbookDialog>();
}

TEST(SketchbookDialog, ShowsTheDrawingsFirstThenAnEmptyFrameForEveryOtherCreature) {
    DrawSession s(Config());
    Drew("Giraffe", 2, 2);
    Drew("Pig", 3, 1);
    SketchbookDialog* dialog = Open(s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(DialogManager::I->IsOpen(PageConf::SketchbookDialog));

    ASSERT_EQ(dialog->cells.size(), CreatureConf::idList().size());
    // Gathers the creature of each frame. A set drops duplicates, so a size equal to the number of
    // frames means no creature appears twice.
    std::set<std::string> keys;
    for (std::size_t i = 0; i < dialog->cells.size(); ++i) {
        const SketchbookCell* cell = dialog->cells[i].Get();
        ASSERT_NE(cell, nullptr);
        keys.insert(cell->creature());
        const bool drawn = cell->creature() == "Pig" || cell->creature() == "Giraffe";
        EXPECT_EQ(cell->drawn(), drawn) << cell->creature();
        // Two drawings were recorded, so indexes 0 and 1 hold them and the rest are empty. Which
        // of the two comes first is left open.
        EXPECT_EQ(cell->drawn(), i < 2) << "drawings come first";
        const auto* button = cell->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->interactable(), drawn) << "an empty frame opens nothing";
        ASSERT_TRUE(cell->name);
        EXPECT_EQ(cell->name->gameObject().activeInHierarchy(), drawn);
        if (!drawn)
            continue;
        // What the player reads is the display name, never the table's key.
        EXPECT_EQ(cell->name->text(), CreatureDisplayName(Named(cell->creature())));
        EXPECT_FALSE(cell->drawing->mesh().indices.empty());
        const int stars = cell->creature() == "Pig" ? 3 : 2;
        // The stars fill from the left: with 2 stars, k of 0 and 1 are full and k of 2 is empty.
        for (std::size_t k = 0; k < cell->stars.size(); ++k)
            EXPECT_EQ(cell->stars[k]->sprite()->name,
                      static_cast<int>(k) < stars ? "star_full" : "star_empty");
    }
    EXPECT_EQ(keys.size(), dialog->cells.size()) << "one frame per creature";
    // Three stars can be had for each creature, so 96 creatures make 288. The 5 is the Giraffe's 2
    // and the Pig's 3.
    const std::string most = std::to_string(3 * CreatureConf::idList().size());
    EXPECT_EQ(dialog->starCount->text(), "5 of " + most + " stars collected");
    EXPECT_TRUE(dialog->hint->activeInHierarchy());
}

TEST(SketchbookDialog, ADrawingOpensLargeAndTheBackKeysCloseThePageThenTheBook) {
    // Each back key gets a session of its own, because the walk ends with everything closed.
    for (const char* key : DialogManager::kBackKeys) {
        SCOPED_TRACE(key);
        DrawSession s(Config());
        Drew("Pig", 3, 4);
        ASSERT_NE(Open(s), nullptr);
        ASSERT_TRUE(s.Tap("SketchPig"));
        s.StepSeconds(0.4);
        ASSERT_TRUE(DialogManager::I->IsOpen(PageConf::SketchbookPageDialog));
        const auto* page = s.world().FindObjectOfType<SketchbookPageDialog>();
        ASSERT_TRUE(page && page->page && page->level);
        EXPECT_EQ(page->page->creature(), "Pig");
        EXPECT_EQ(page->page->name->text(), CreatureDisplayName(Named("Pig")));
        EXPECT_EQ(page->level->text(), "Drawn on level 4");

        // One press and release closes just the topmost dialog, so the book must still be open
        // after the first and gone after the second.
        s.Key(key, true);
        s.Key(key, false);
        s.StepSeconds(0.4);
        EXPECT_FALSE(DialogManager::I->IsOpen(PageConf::SketchbookPageDialog));
        EXPECT_TRUE(DialogManager::I->IsOpen(PageConf::SketchbookDialog));
        s.Key(key, true);
        s.Key(key, false);
        s.StepSeconds(0.4);
        EXPECT_FALSE(DialogManager::I->IsOpen());
        EXPECT_TRUE(s.Shown("BtnUpgradeSeed")) << "back on the draw screen";
    }
}

TEST(SketchbookDialog, AnEmptyBookShowsOnlyEmptyFramesAndNoStars) {
    DrawSession s(Config());
    SketchbookDialog* dialog = Open(s);
    ASSERT_NE(dialog, nullptr);
    for (const auto& cell : dialog->cells)
        EXPECT_FALSE(cell->drawn());
    // Searching backwards from position 0 can match only at the very start, so a text such as "10
    // of " would not pass.
    EXPECT_EQ(dialog->starCount->text().rfind("0 of ", 0), 0u) << dialog->starCount->text();
    ASSERT_TRUE(dialog->hint);
    EXPECT_FALSE(dialog->hint->activeInHierarchy()) << "no drawing to tap yet";
    // A page asked for a creature without a drawing closes at once.
    DialogManager::I->Open(PageConf::SketchbookPageDialog, false, "Pig", nullptr);
    // Time for the page to open, find no drawing and close again; the book beneath must outlast
    // it.
    s.StepSeconds(0.5);
    EXPECT_FALSE(DialogManager::I->IsOpen(PageConf::SketchbookPageDialog));
    EXPECT_TRUE(DialogManager::I->IsOpen(PageConf::SketchbookDialog));
}

TEST(SketchbookDialog, ItsTextsComeInEveryLanguage) {
    const std::pair<const char*, const char*> expected[] = {
        {"English", "Sketchbook"},
        {"Chinese(Simplified)", "画册"},
        {"Chinese(Traditional)", "畫冊"},
    };
    for (const auto& [language, title] : expected) {
        SCOPED_TRACE(language);
        app::SessionConfig c = Config();
        // Chosen in the configuration before the game boots, so the dialog is built in that
        // language from the start.
        c.language = language;
        DrawSession s(c);
        Drew("Pig", 1, 1);
        SketchbookDialog* dialog = Open(s);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(engine::Localization::Shared().Translate("Sketchbook"), title);
        const std::string count = dialog->starCount->text();
        // Word order differs between languages, so only the number itself is looked for. An
        // opening brace would mean that a placeholder was left unfilled.
        EXPECT_NE(count.find("1"), std::string::npos) << count;
        EXPECT_EQ(count.find("{"), std::string::npos) << count;
        // The only drawing comes first, so the front frame is the Pig's.
        EXPECT_EQ(dialog->cells.front()->name->text(), CreatureDisplayName(Named("Pig")));
    }
}

}  // namespace
