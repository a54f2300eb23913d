// The chosen language is kept in the preference store as its place in the table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/localization.h"
#include "engine/log.h"
#include "engine/memory_preferences.h"

namespace engine {
namespace {

// The order of "languages" gives the stored numbers: English 0, Simplified 1, Traditional 2.
// Reordering it would change what the tests below expect.
constexpr const char* kTable = R"json({
  "languages": ["English", "Chinese(Simplified)", "Chinese(Traditional)"],
  "terms": {"Hello": {"English": "Hello", "Chinese(Simplified)": "你好",
                      "Chinese(Traditional)": "哈囉"}}
})json";

TEST(LanguageStore, RestoresTheStoredLanguageAndEnglishForWhatNamesNone) {
    struct Case {
        std::optional<int> stored;
        const char* language;
        bool logged;
    };
    // 3 is one past the end and -1 one before the start; both fall back to English and are logged,
    // while nothing stored gives English silently.
    const Case cases[] = {
        {std::nullopt, "English", false},
        {0, "English", false},
        {1, "Chinese(Simplified)", false},
        {2, "Chinese(Traditional)", false},
        {3, "English", true},
        {-1, "English", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        Localization l;
        ASSERT_TRUE(l.LoadJson(kTable));
        // Whatever this run was set to before, the stored choice replaces it.
        l.SetCurrentLanguage("Chinese(Simplified)");
        MemoryPreferences prefs;
        if (c.stored)
            prefs.SetInt(Localization::kLanguageKey, *c.stored);
        // Captured after the setup, so only what RestoreLanguage logs counts; the check below
        // fails on an unexpected message as well as on a missing one.
        LogCapture log;
        l.RestoreLanguage(prefs);
        EXPECT_EQ(l.currentLanguage(), c.language);
        EXPECT_EQ(log.Contains("stored language"), c.logged);
    }
}

TEST(LanguageStore, StoresTheCurrentLanguageOnlyWhenTheTableListsIt) {
    Localization l;
    ASSERT_TRUE(l.LoadJson(kTable));
    MemoryPreferences prefs;
    l.SetCurrentLanguage("Chinese(Traditional)");
    l.StoreLanguage(prefs);
    // The default of -1 is no place in the table, so a missing key cannot pass for a stored one.
    EXPECT_EQ(prefs.GetInt(Localization::kLanguageKey, -1), 2);

    LogCapture log;
    l.SetCurrentLanguage("Klingon");
    // The table does not list this name, so the 2 stored earlier has to stay.
    l.StoreLanguage(prefs);
    EXPECT_EQ(prefs.GetInt(Localization::kLanguageKey, -1), 2);
    EXPECT_TRUE(log.Contains("not a language of the table"));

    Localization other;
    ASSERT_TRUE(other.LoadJson(kTable));
    // This object shares only the table and the store with the first, so the language can have
    // come from nowhere but the stored 2.
    other.RestoreLanguage(prefs);
    EXPECT_EQ(other.currentLanguage(), "Chinese(Traditional)");
    EXPECT_EQ(other.Translate("Hello"), "哈囉");
}

}  // namespace
}  // namespace engine
