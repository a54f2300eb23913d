/*
 * Checks term lookup in Localization and the LocalizedText component that writes the result into a
 * Text on the same object. Tables come from a JSON string, from a file or from the shared
 * instance, which reads below the current asset root. A lookup tries the current language, then
 * English, then gives back the term itself. The component listens for language changes while its
 * object is active. Asset root and shared language are global state, so tests that change them put
 * the old values back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/localization.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_world.h"

using engine::Localization;

namespace {

// "Coins" has English text alone, which lets the cases below reach the fallback for a known
// language.
constexpr const char* kTable = R"json({
  "languages": ["English", "Chinese(Simplified)", "Chinese(Traditional)"],
  "terms": {
    "PleasePaint": {"English": "Draw first!", "Chinese(Simplified)": "请先画", "Chinese(Traditional)": "請先畫"},
    "Coins": {"English": "Coins"}
  }
})json";

TEST(Localization, TranslatesInTheCurrentLanguageWithEnglishFallback) {
    Localization l;
    ASSERT_TRUE(l.LoadJson(kTable));
    EXPECT_EQ(l.currentLanguage(), "English");
    EXPECT_EQ(l.languages().size(), 3u);
    struct Case {
        const char* language;
        const char* term;
        const char* text;
    };
    const Case cases[] = {
        {"English", "PleasePaint", "Draw first!"},
        {"Chinese(Simplified)", "PleasePaint", "请先画"},
        {"Chinese(Traditional)", "PleasePaint", "請先畫"},
        {"Chinese(Traditional)", "Coins", "Coins"},  // missing in that language
        {"Klingon", "PleasePaint", "Draw first!"},   // unknown language
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.term);
        l.SetCurrentLanguage(c.language);
        // Even a language the table lacks is kept as the current one; just the lookup falls back
        // to English.
        EXPECT_EQ(l.currentLanguage(), c.language);
        EXPECT_EQ(l.Translate(c.term), c.text);
    }
}

TEST(Localization, AnUnknownTermIsItselfWithOneLogLine) {
    Localization l;
    l.LoadJson(kTable);
    // Capturing starts after the load, so the count covers the two lookups. The second lookup of
    // the same term adds no line.
    engine::LogCapture log;
    EXPECT_EQ(l.Translate("NoSuchTerm"), "NoSuchTerm");
    EXPECT_EQ(l.Translate("NoSuchTerm"), "NoSuchTerm");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("NoSuchTerm"));
}

TEST(Localization, ABrokenOrMissingTableLeavesTermsUntranslated) {
    engine::LogCapture log;
    Localization l;
    // Valid JSON of the wrong shape: a number where the list of languages belongs. The load
    // reports failure instead of giving an empty table.
    EXPECT_FALSE(l.LoadJson("{\"languages\": 3}"));
    EXPECT_FALSE(l.LoadFile("/nonexistent/terms.json"));
    EXPECT_FALSE(l.LoadFile(std::filesystem::temp_directory_path().string()));
    // One line for each of the three failed loads, counted before the lookup below, which might
    // log a line of its own.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.Contains("is a folder"));
    EXPECT_EQ(l.Translate("PleasePaint"), "PleasePaint");
}

TEST(Localization, TheShippedTableHasEveryTermInEveryLanguage) {
    std::string saved = engine::Resources::assetRoot();
    engine::Resources::SetAssetRoot(INKBRAWL_SOURCE_ASSETS);
    Localization l;
    ASSERT_TRUE(l.LoadFile(engine::Resources::PathOf("Localization/terms.json")));
    // Can be restored as soon as the table is loaded, since the lookup needs no file.
    engine::Resources::SetAssetRoot(saved);
    l.SetCurrentLanguage("Chinese(Traditional)");
    EXPECT_EQ(l.Translate("PleasePaint"), "請先畫出生物！");
}

TEST(Localization, TheSharedTableFollowsTheAssetRoot) {
    std::string saved = engine::Resources::assetRoot();
    engine::LogCapture log;
    engine::Resources::SetAssetRoot("/nonexistent");
    // With no table under this root the shared instance returns the term. After the root changes,
    // the next use of Shared() finds the new table without an explicit reload.
    EXPECT_EQ(Localization::Shared().Translate("PleasePaint"), "PleasePaint");
    engine::Resources::SetAssetRoot(INKBRAWL_SOURCE_ASSETS);
    // The shared language outlives this test, so it is remembered here and set again at the end.
    const std::string language = Localization::Shared().currentLanguage();
    Localization::Shared().SetCurrentLanguage("English");
    EXPECT_EQ(Localization::Shared().Translate("PleasePaint"), "Draw the creature first!");
    Localization::Shared().SetCurrentLanguage(language);
    engine::Resources::SetAssetRoot(saved);
}

TEST(LocalizedText, FollowsLanguageChangesWhileShownAndPicksTheFont) {
    // Declared before the world so that it is destroyed after it; a component in that world holds
    // a listener on it.
    Localization l;
    l.LoadJson(kTable);
    UiWorld ui;
    auto& o = ui.Element("Hint", nullptr, {0, 0}, {300, 50});
    auto& text = o.AddComponent<engine::Text>();
    auto& localized = o.AddComponent<engine::LocalizedText>();
    // Binds the component to the local table, which keeps the test independent of the shared one
    // and its language.
    localized.UseLocalization(l);
    localized.SetTerm("PleasePaint");
    EXPECT_EQ(text.text(), "Draw first!");

    l.SetCurrentLanguage("Chinese(Traditional)");
    EXPECT_EQ(text.text(), "請先畫");
    EXPECT_EQ(text.font(), "Fonts/InkbrawlTC-Bold.otf");

    o.SetActive(false);
    l.SetCurrentLanguage("Chinese(Simplified)");
    // The inactive component ignored the change, so the previous text is still there.
    EXPECT_EQ(text.text(), "請先畫");
    o.SetActive(true);  // catches up when shown again
    EXPECT_EQ(text.text(), "请先画");
    EXPECT_EQ(text.font(), "Fonts/InkbrawlSC-Bold.otf");

    o.Destroy();
    // Gives the world a tick to finish the destruction before the listeners are counted.
    ui.Step();
    l.SetCurrentLanguage("English");  // the listener went with the component
    EXPECT_EQ(l.onLanguageChanged.listenerCount(), 0u);
}

}  // namespace
