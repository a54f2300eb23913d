/*
 * Checks the creature names that players see. A record gives a localization term, and the term
 * gives the text in the current language; when there is no name, a question mark is shown instead.
 * The current language is shared by the whole process, so the fixture sets it back to English
 * after each test, and it sets the asset root before each one.
 */
#include "game/creature_display_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/asset_root.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/creature_conf.h"
#include "game/creature_db.h"
#include "support/player_text.h"

namespace {

using engine::Localization;

class CreatureDisplayNameTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Resources::SetAssetRoot(engine::AssetPath("")); }
    void TearDown() override { Localization::Shared().SetCurrentLanguage(Localization::kEnglish); }
};

TEST_F(CreatureDisplayNameTest, EveryCreatureHasItsOwnReadableNameInEveryLanguage) {
    test::InEveryLanguage([](const std::string&) {
        // Created anew for each language, so names must be unique within a language but may be the
        // same in two of them.
        std::map<std::string, std::string> owner;  // name -> key
        for (const int id : CreatureConf::allIdList) {
            const CreatureDb& c = CreatureConf::list[static_cast<std::size_t>(id)];
            SCOPED_TRACE(c.Name);
            ASSERT_TRUE(Localization::Shared().HasTerm(CreatureNameTerm(c)));
            const std::string name = CreatureDisplayName(c);
            EXPECT_EQ(CreatureDisplayName(id), name);
            EXPECT_FALSE(name.empty());
            EXPECT_NE(name, "?");
            EXPECT_EQ(test::UnreadableName(name), "");
            // emplace keeps the entry already there, so on a clash the iterator points to the
            // first owner and the message can name both creatures.
            const auto [at, fresh] = owner.emplace(name, c.Name);
            EXPECT_TRUE(fresh) << name << " also names " << at->second;
        }
    });
}

TEST_F(CreatureDisplayNameTest, EnglishNamesAreWordsNotKeys) {
    // The picture's words, capitalised, never run together the way keys are.
    for (const int id : CreatureConf::allIdList) {
        const CreatureDb& c = CreatureConf::list[static_cast<std::size_t>(id)];
        const std::string name = CreatureDisplayName(c);
        SCOPED_TRACE(c.Name + " -> " + name);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name.front())));
        for (std::size_t i = 1; i < name.size(); ++i) {
            // Looks for a capital straight after a small letter, as the M after the r in
            // SpiderMan. In Teddy Bear a space stands between them, so it passes. The casts are
            // needed because these functions are undefined for negative char values.
            const bool camelJoin = std::islower(static_cast<unsigned char>(name[i - 1])) &&
                                   std::isupper(static_cast<unsigned char>(name[i]));
            EXPECT_FALSE(camelJoin) << "at " << i;
        }
    }
}

TEST_F(CreatureDisplayNameTest, NoNameShowsAsAQuestionMarkNeverAsTheKey) {
    struct Case {
        const char* what;
        int id;
    };
    // The placeholder exists but has an empty name; the other two ids lie just past the end and
    // below the start of the table.
    const Case cases[] = {{"the empty placeholder", 0},
                          {"an id past the table", static_cast<int>(CreatureConf::list.size())},
                          {"a negative id", -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CreatureDisplayName(c.id), "?");
    }
    engine::LogCapture log;
    const CreatureDb unnamed(200, "Not_In_The_Table", "x", "x", 2, 2, {0, 0}, {0, 0}, {0, 0},
                             {0, 0});
    EXPECT_EQ(CreatureDisplayName(unnamed), "?");
    // Shows that the question mark comes from the missing term and not from the id 200, which is
    // past the table too.
    EXPECT_TRUE(log.Contains("Not_In_The_Table")) << "the missing term is logged";
}

TEST_F(CreatureDisplayNameTest, TheReadabilityCheckCatchesKeys) {
    struct Case {
        const char* text;
        bool readable;
    };
    // Tests the helper used above, which returns an empty text for a readable name. Underscores
    // and digits are refused, and so is Wonder Woman, although it is two capitalised words, so the
    // helper looks at more than the form.
    const Case cases[] = {{"Teddy Bear", true}, {"泰迪熊", true},        {"Sad_Frog", false},
                          {"Girl02", false},    {"Wonder Woman", false}, {"spider-man", false},
                          {"Letter F", true},   {"Melee_04", false}};
    for (const Case& c : cases)
        EXPECT_EQ(test::UnreadableName(c.text).empty(), c.readable) << c.text;
}

}  // namespace
