// The settings and language dialogs on the real game, booted headless to its draw screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/settings_dialog_templates.h"
#include "engine/asset_root.h"
#include "engine/browser.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scratch_folder.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/dialog_manager.h"
#include "framework/message_manager.h"
#include "framework/page_conf.h"
#include "platform/headless/null_audio.h"
#include "platform/headless/recording_haptics.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"
#include "ui/draw_session.h"
#include "ui/languace_dialog.h"
#include "ui/set_dialog.h"

namespace {

using engine::Localization;

// The exact clip name under which the draw screen's music appears in the null audio's record.
// Starts() uses it to tell the music from clicks and other effects.
constexpr const char* kDrawMusic = "绘画背景bgm";

app::SessionConfig NoAds() {
    app::SessionConfig config;
    config.memoryPreferences = true;
    config.platform = "NoAD";  // the settings button's interstitial then pauses nothing
    return config;
}

// Boots a whole game for each test. The log is declared before the session, so it also holds what
// the boot writes and outlives the session that writes to it. The helpers drive the dialogs by
// object name and read the results from the running managers, the preferences and the recording
// devices.
class SettingsDialogTest : public testing::Test {
  protected:
    engine::LogCapture log;
    DrawSession s{NoAds()};

    // Localization::Shared() outlives the fixture, so a language left set here would leak into the
    // next test. The members are destroyed after this body, which means the session is still alive
    // while the language changes.
    ~SettingsDialogTest() override {
        Localization::Shared().SetCurrentLanguage(Localization::kEnglish);
    }

    // The steps let the dialog grow to its size before anything in it is tapped. An ASSERT in a
    // helper ends only the helper; the test itself carries on with the failure recorded.
    void OpenSettings() {
        ASSERT_TRUE(s.Tap("BtnSet"));
        s.StepSeconds(0.25);  // popped open
        ASSERT_TRUE(DialogManager::I->IsOpen(PageConf::SetDialog));
    }
    // Goes through the settings, as a player does, and leaves them open beneath. From then on two
    // objects answer to names such as BtnClose.
    void OpenLanguages() {
        OpenSettings();
        ASSERT_TRUE(s.Tap("BtnLanguace"));
        s.StepSeconds(0.25);
        ASSERT_TRUE(DialogManager::I->IsOpen(PageConf::LanguaceDialog));
    }
    // Searches the world anew on each call, so after closing and reopening it finds the toggle of
    // the new dialog. The rows of the language dialog are named after their languages and can be
    // looked up the same way.
    engine::Toggle& Switch(const std::string& name) {
        engine::SceneObject* o = s.world().FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<engine::Toggle>();
    }
    engine::Preferences& prefs() { return s.session().preferences(); }
    // Tells whether the music runs at this moment. A restart from the beginning cannot be seen
    // here, which is why the tests also compare Starts().
    bool MusicPlaying() const { return AudioManager::I->musicAudioSource->IsPlaying(); }
    // Counts from boot onwards, so tests take a number first and compare the difference.
    int Starts(const std::string& clip) {
        int n = 0;
        for (const auto& p : s.session().nullAudio()->played())
            n += p.clip == clip ? 1 : 0;
        return n;
    }
    // Through the language dialog's own close button (the settings' one comes first by name).
    void CloseLanguages() {
        auto* dialog = s.world().FindObjectOfType<LanguaceDialog>();
        ASSERT_NE(dialog, nullptr);
        // Pointer events carry only a screen position, so they land on this dialog's own button
        // whatever else shares its name.
        const auto at = engine::ScreenCenterOf(*dialog->btnClose);
        ASSERT_TRUE(at);
        s.Push(engine::PointerPhase::Down, 0, *at);
        s.Push(engine::PointerPhase::Up, 0, *at);
        s.StepSeconds(0.25);
    }
};

TEST_F(SettingsDialogTest, TheSwitchesShowTheLiveFlagsWithoutTouchingThem) {
    // Set before the dialog opens, since that is when the switches take their state. Music stays
    // on while the other two are off, so a switch reading the wrong flag would show.
    AudioManager::I->setEffectMuted(true);
    DeviceManager::I->SetVibrateEnable(false);
    ASSERT_TRUE(MusicPlaying());
    const int starts = Starts(kDrawMusic);
    // Opened directly: the settings button's interstitial resumes the music by itself.
    DialogManager::I->Open(PageConf::SetDialog);
    s.StepSeconds(0.25);
    EXPECT_TRUE(Switch("ToggleMusic").isOn());
    EXPECT_FALSE(Switch("ToggleSound").isOn());
    EXPECT_FALSE(Switch("ToggleVibrate").isOn());
    EXPECT_EQ(Starts(kDrawMusic), starts) << "showing the music switch restarts no music";

    // Closed and opened again, they show what was last set in this run.
    ASSERT_TRUE(s.Tap("ToggleMusic"));
    // Only the settings are open here, so the name BtnClose is unambiguous.
    ASSERT_TRUE(s.Tap("BtnClose"));
    s.StepSeconds(0.3);
    EXPECT_FALSE(DialogManager::I->IsOpen());
    OpenSettings();
    // The music switch was on at the first opening and was tapped once, so off here means the tap
    // outlived the dialog that received it.
    EXPECT_FALSE(Switch("ToggleMusic").isOn());
    EXPECT_FALSE(Switch("ToggleSound").isOn());
}

TEST_F(SettingsDialogTest, MusicOffStopsTheDrawMusicAndOnPlaysItAgainFromTheStart) {
    OpenSettings();
    ASSERT_TRUE(MusicPlaying());
    ASSERT_TRUE(s.Tap("ToggleMusic"));
    EXPECT_TRUE(AudioManager::I->musicMuted());
    EXPECT_FALSE(MusicPlaying());
    // The default of -1 keeps a value that was never written apart from a stored 0 or 1.
    EXPECT_EQ(prefs().GetInt("musicMuted", -1), 1);

    // Taken while the music is muted, so the one extra start below belongs to switching it on
    // again.
    const int starts = Starts(kDrawMusic);
    ASSERT_TRUE(s.Tap("ToggleMusic"));
    EXPECT_FALSE(AudioManager::I->musicMuted());
    EXPECT_TRUE(MusicPlaying());
    // An assertion rather than an expectation, because the next line calls back() on the record:
    // at least one start makes sure it is not empty.
    ASSERT_EQ(Starts(kDrawMusic), starts + 1);
    // The newest start carries the world's present time to within 0.05 seconds, so the music
    // begins with the tap and not some moments later.
    EXPECT_NEAR(s.session().nullAudio()->played().back().time, s.world().time().time, 0.05);
    EXPECT_EQ(prefs().GetInt("musicMuted", -1), 0);
}

TEST_F(SettingsDialogTest, SoundOffStopsAPlayingEffectAndClicksAreSilentUntilItIsOn) {
    OpenSettings();
    // The source is kept so the test can see that switching sound off also cuts an effect already
    // under way, besides blocking new ones.
    engine::AudioSource* win = AudioManager::I->PlayEffect("胜利");
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(s.Tap("ToggleSound"));
    EXPECT_FALSE(win->IsPlaying());
    EXPECT_EQ(prefs().GetInt("effectMuted", -1), 1);

    // Counted with the sound off. If the count is 1 here, it stays 1 through opening and closing
    // the languages, and reaches 2 only with the button tapped after the sound is back on.
    const int clicks = Starts("Click");
    ASSERT_TRUE(s.Tap("BtnLanguace"));
    s.StepSeconds(0.25);
    EXPECT_EQ(Starts("Click"), clicks);
    // The language dialog covers the settings, so it has to go before the sound switch can be
    // tapped.
    CloseLanguages();
    ASSERT_TRUE(s.Tap("ToggleSound"));
    ASSERT_TRUE(s.Tap("BtnLanguace"));
    EXPECT_EQ(Starts("Click"), clicks + 1);
}

TEST_F(SettingsDialogTest, VibrationOffSilencesTheHapticsAndIsStored) {
    OpenSettings();
    ASSERT_TRUE(s.Tap("ToggleVibrate"));
    EXPECT_FALSE(DeviceManager::I->vibrateEnable);
    EXPECT_EQ(prefs().GetInt("vibrateEnable", -1), 0);
    // Taken after the switch went off. Ending at exactly one more shows that neither the silenced
    // call nor the tap that turns vibration on again reaches the device.
    const std::size_t before = s.session().recordingHaptics()->requestCount();
    DeviceManager::I->VibrateLong();
    EXPECT_EQ(s.session().recordingHaptics()->requestCount(), before);
    ASSERT_TRUE(s.Tap("ToggleVibrate"));
    DeviceManager::I->VibrateLong();
    EXPECT_EQ(s.session().recordingHaptics()->requestCount(), before + 1);
}

TEST_F(SettingsDialogTest, TheLanguageDialogOpensOnTopWithTheCurrentLanguageOn) {
    // Set before opening, because the dialog marks its row from the current language. Any choice
    // other than English also shows that the mark is not just a fixed default.
    Localization::Shared().SetCurrentLanguage("Chinese(Traditional)");
    OpenLanguages();
    // The list runs from the lowest dialog to the topmost. Its size is asserted since the next
    // lines index it.
    ASSERT_EQ(DialogManager::I->list.size(), 2u);
    EXPECT_EQ(DialogManager::I->list[0].url, PageConf::SetDialog);
    EXPECT_EQ(DialogManager::I->list[1].url, PageConf::LanguaceDialog);
    EXPECT_FALSE(DialogManager::I->list[0].isClosed) << "the settings stay open beneath";

    struct Row {
        const char* name;
        const char* label;
        const char* font;
        bool on;
    };
    // The rows in the order they are shown. English and simplified Chinese share one font, while
    // traditional Chinese has its own.
    const Row rows[] = {{"English", "English", "Fonts/InkbrawlSC-Bold.otf", false},
                        {"Chinese(Simplified)", "简体中文", "Fonts/InkbrawlSC-Bold.otf", false},
                        {"Chinese(Traditional)", "繁體中文", "Fonts/InkbrawlTC-Bold.otf", true}};
    auto* dialog = s.world().FindObjectOfType<LanguaceDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->toggleList.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(rows[k].name);
        engine::Toggle* toggle = dialog->toggleList[k].Get();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->gameObject().name(), rows[k].name);
        // nameList and toggleList run in parallel: the name at k is the language that the toggle
        // at k stands for.
        EXPECT_EQ(dialog->nameList[k], rows[k].name);
        EXPECT_EQ(toggle->isOn(), rows[k].on);
        const auto* label = toggle->gameObject().GetComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), rows[k].label);
        EXPECT_EQ(label->font(), rows[k].font) << "each name in its own script";
    }
}

TEST_F(SettingsDialogTest, ALanguageOutsideTheListLeavesEveryToggleOffAndSetsNothing) {
    // A name no row carries. The dialog must neither mark a substitute nor write its own choice
    // back.
    Localization::Shared().SetCurrentLanguage("Klingon");
    OpenLanguages();
    auto* dialog = s.world().FindObjectOfType<LanguaceDialog>();
    ASSERT_NE(dialog, nullptr);
    for (const auto& toggle : dialog->toggleList)
        EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(Localization::Shared().currentLanguage(), "Klingon");
    // Nothing has been stored although the language was changed above: setting it on Localization
    // directly leaves the preferences alone, and so does opening the dialog.
    EXPECT_FALSE(prefs().HasKey(Localization::kLanguageKey));
}

// Every localized text now shown, as (term, text, font).
struct Shown {
    std::string term;
    std::string text;
    std::string font;
};

// Walks depth first, a parent before its children. An inactive object cuts off its whole branch,
// since its children are hidden with it, whereas an object that merely lacks an enabled localized
// text is passed over and its children are still visited.
void CollectShown(const engine::SceneObject& o, std::vector<Shown>& out) {
    if (!o.activeSelf())
        return;
    const auto* localized = o.GetComponent<engine::LocalizedText>();
    const auto* text = o.GetComponent<engine::Text>();
    if (localized && text && localized->isActiveAndEnabled())
        out.push_back({localized->term(), text->text(), text->font()});
    for (int i = 0; i < o.childCount(); ++i)
        CollectShown(o.GetChild(i), out);
}

// Starts from all roots of the world, so the draw screen is collected along with the dialogs above
// it.
std::vector<Shown> ShownTexts(const engine::World& world) {
    std::vector<Shown> out;
    for (const auto& root : world.roots())
        CollectShown(*root, out);
    return out;
}

TEST_F(SettingsDialogTest, ChoosingALanguageChangesEveryTextAtOnceInItsOwnScriptAndKeepsIt) {
    OpenLanguages();
    struct Case {
        const char* toggle;
        const char* language;
        const char* font;
        int stored;
    };
    // Ordered so that each tap is a real change: the session starts in English, and English comes
    // last. The stored number is the row's position in the dialog: English 0, simplified 1,
    // traditional 2.
    const Case cases[] = {
        {"Chinese(Traditional)", "Chinese(Traditional)", "Fonts/InkbrawlTC-Bold.otf", 2},
        {"Chinese(Simplified)", "Chinese(Simplified)", "Fonts/InkbrawlSC-Bold.otf", 1},
        {"English", "English", "Fonts/InkbrawlSC-Bold.otf", 0}};
    // The table itself, read apart from the game's copy.
    Localization table;
    ASSERT_TRUE(table.LoadFile(engine::Resources::PathOf("Localization/terms.json")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(s.Tap(c.toggle));
        EXPECT_EQ(Localization::Shared().currentLanguage(), c.language);
        EXPECT_EQ(prefs().GetInt(Localization::kLanguageKey, -1), c.stored);
        // The separate table is switched by hand to the same language, so the expected texts do
        // not depend on the instance under test.
        table.SetCurrentLanguage(c.language);
        // Collected afresh for each language, with no frames stepped by the test after the tap, so
        // a text that changed only later would be caught here.
        const std::vector<Shown> shown = ShownTexts(s.world());
        // The draw screen beneath and both dialogs: titles, rows, buttons.
        ASSERT_GT(shown.size(), 10u);
        for (const Shown& t : shown) {
            SCOPED_TRACE(t.term);
            EXPECT_EQ(t.text, table.Translate(t.term));
            EXPECT_EQ(t.font, c.font);
        }
    }
    // Pressing the language that is on keeps it on.
    ASSERT_TRUE(s.Tap("English"));
    EXPECT_TRUE(Switch("English").isOn());
    EXPECT_EQ(Localization::Shared().currentLanguage(), "English");
}

TEST_F(SettingsDialogTest, ThePolicyButtonsOpenTheShippedPagesInTheBrowser) {
    OpenSettings();
    struct Case {
        const char* button;
        const char* page;
    };
    for (const Case& c : {Case{"BtnUserAgreement", "Pages/user_agreement.html"},
                          Case{"BtnPrivacyPolicy", "Pages/privacy_policy.html"}}) {
        SCOPED_TRACE(c.button);
        // Cleared for each button, so the line found below cannot come from the one before.
        log.Clear();
        ASSERT_TRUE(s.Tap(c.button));
        // The log holds the full resolved path, so the expected one is resolved the same way.
        // canonical() throws if the file does not exist, which makes this a check that the page is
        // shipped.
        const std::filesystem::path page =
            std::filesystem::canonical(engine::Resources::PathOf(c.page));
        EXPECT_TRUE(log.Contains("open url file://" + page.string())) << page;
        std::ifstream in(page);
        // Reads the file to its end. One that cannot be read gives an empty text and fails the
        // check on its first characters.
        const std::string html{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        EXPECT_THAT(html, testing::StartsWith("<!DOCTYPE html>"));
    }
    // Both are shown over the settings, which stay open.
    EXPECT_TRUE(DialogManager::I->IsOpen(PageConf::SetDialog));
}

// The page opens in the copy that shows the player's language first.
TEST_F(SettingsDialogTest, APolicyPageOpensWithThePlayersLanguageFirst) {
    OpenSettings();
    struct Case {
        const char* language;
        const char* page;
    };
    // English takes the plain file. The other two take a copy with a tag before the extension, so
    // privacy_policy.html becomes privacy_policy.zh-Hans.html or privacy_policy.zh-Hant.html.
    for (const Case& c : {Case{"English", "Pages/privacy_policy.html"},
                          Case{"Chinese(Simplified)", "Pages/privacy_policy.zh-Hans.html"},
                          Case{"Chinese(Traditional)", "Pages/privacy_policy.zh-Hant.html"}}) {
        SCOPED_TRACE(c.language);
        log.Clear();
        // Changed while the settings are already open, which shows that the copy is picked at the
        // tap and not when the dialog is built.
        Localization::Shared().SetCurrentLanguage(c.language);
        ASSERT_TRUE(s.Tap("BtnPrivacyPolicy"));
        const std::filesystem::path page =
            std::filesystem::canonical(engine::Resources::PathOf(c.page));
        EXPECT_TRUE(log.Contains("open url file://" + page.string())) << page;
    }
    // A web address, or a page without copies, is opened as it is.
    EXPECT_EQ(SetDialog::PageForLanguage("https://example.org/p.html", "Chinese(Traditional)"),
              "https://example.org/p.html");
    // The language is passed in as an argument, so what the loop left set in
    // Localization::Shared() has no bearing on these two checks.
    const std::string plain = engine::Resources::PathOf("Pages/none.html");
    EXPECT_EQ(SetDialog::PageForLanguage(plain, "Chinese(Simplified)"), plain);
}

// A page that cannot be opened says so in a toast, in the current language, and the log says
// why.
TEST_F(SettingsDialogTest, APageThatCannotBeOpenedSaysSoAndWhy) {
    OpenSettings();
    auto* dialog = s.world().FindObjectOfType<SetDialog>();
    ASSERT_NE(dialog, nullptr);
    // A page that exists, but outside the game's files.
    ScratchFolder outside;
    outside.Write("page.html", "<p>not the game's</p>");
    const std::string stray = (outside.path() / "page.html").string();
    struct Case {
        const char* name;
        std::string address;
        const char* language;
        const char* toast;
        std::string logged;
    };
    // The first case has an address that is refused, the other two have none. The toast follows
    // the language, while the log line stays in English, so the third case looks for the same
    // beginning as the second.
    const Case cases[] = {
        {"an address outside the game's files", stray, "English",
         "The page could not be opened: its address is not one the game may open",
         "refused to open \"" + stray + "\""},
        {"no address at all", "", "English",
         "The page could not be opened: this version has no address for it",
         "SetDialog: no address for the user agreement page"},
        {"no address, in traditional Chinese", "", "Chinese(Traditional)",
         "頁面無法開啟：此版本沒有它的地址", "SetDialog: no address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Localization::Shared().SetCurrentLanguage(c.language);
        // Replaced on the open dialog: the address is read when the button is tapped, so one
        // dialog serves all the cases.
        dialog->userAgreementUrl = c.address;
        ASSERT_TRUE(s.Tap("BtnUserAgreement"));
        s.Step();
        EXPECT_TRUE(log.Contains(c.logged));
        // A refused or missing address stops before the browser is asked, so its usual line must
        // be absent.
        EXPECT_FALSE(log.Contains("open url"));
        std::vector<std::string> toasts;
        // Toasts are children of the message manager. Inactive ones are left out, because a text
        // the player cannot see would not count as being told.
        const engine::SceneObject& messages = MessageManager::I->gameObject();
        for (int i = 0; i < messages.childCount(); ++i) {
            const engine::SceneObject& toast = messages.GetChild(i);
            if (const auto* text = toast.GetComponentInChildren<engine::Text>();
                text && toast.activeSelf())
                toasts.push_back(text->text());
        }
        // Looks for the toast among those shown instead of expecting it alone, as one from the
        // previous case may still be up. The three texts differ, so a leftover cannot stand in for
        // the one expected.
        EXPECT_THAT(toasts, testing::Contains(std::string(c.toast)));
    }
}

// The language dialog covers the settings beneath it whole: one title, one close button.
TEST_F(SettingsDialogTest, TheLanguageDialogCoversTheSettingsBeneath) {
    OpenLanguages();
    s.StepSeconds(0.5);  // both have popped open to their full size
    const auto* settings = s.world().FindObjectOfType<SetDialog>();
    const auto* languages = s.world().FindObjectOfType<LanguaceDialog>();
    ASSERT_TRUE(settings && languages);
    // Allows half a pixel of rounding on each side: with the outer edge at 100.4 an inner edge at
    // 100 still counts as inside, with the outer one at 100.6 it does not.
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.w <= outer.x + outer.w + 0.5f &&
               inner.y + inner.h <= outer.y + outer.h + 0.5f;
    };
    // Each part of the settings' panel lies under the same part of the languages' panel.
    for (const char* part : {"Panel", "Panel/BtnClose"}) {
        SCOPED_TRACE(part);
        // The same path is looked up from each dialog's own root, so like is compared with like
        // although both dialogs use the same names.
        const engine::SceneObject* below = settings->gameObject().Find(part);
        const engine::SceneObject* above = languages->gameObject().Find(part);
        ASSERT_TRUE(below && above);
        const auto a = engine::ScreenRectOf(*below);
        const auto b = engine::ScreenRectOf(*above);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(inside(*a, *b))
            << a->x << "," << a->y << " " << a->w << "x" << a->h << " sticks out of " << b->x << ","
            << b->y << " " << b->w << "x" << b->h;
    }
}

TEST_F(SettingsDialogTest, TheCloseButtonsCloseTheirOwnDialogOnly) {
    OpenLanguages();
    CloseLanguages();
    EXPECT_FALSE(DialogManager::I->IsOpen(PageConf::LanguaceDialog));
    EXPECT_TRUE(DialogManager::I->IsOpen(PageConf::SetDialog));
    // With the language dialog gone only one BtnClose is left, so it can be tapped by name again.
    ASSERT_TRUE(s.Tap("BtnClose"));
    EXPECT_FALSE(DialogManager::I->IsOpen());
}

TEST(PolicyPages, TheSettingsFileNamesBothPagesAndABadOneLeavesThemEmpty) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        const char* json;  // nullptr: no file
        std::string agreement;
        std::string privacy;
        const char* logged;  // nullptr: no log line
    };
    // A plain path is taken as lying under the assets, so a.html becomes PathOf("a.html"), while
    // an address with a scheme is kept as written. A value that is not text, like the 3, counts as
    // missing and leaves the other page intact. A file that cannot be used leaves both empty and
    // logs the reason.
    const Case cases[] = {
        {"paths under the assets",
         R"({"userAgreement": "Pages/a.html", "privacyPolicy": "b.html"})",
         engine::Resources::PathOf("Pages/a.html"), engine::Resources::PathOf("b.html"), nullptr},
        {"web addresses", R"({"userAgreement": "https://x.org/a", "privacyPolicy": "file:///b"})",
         "https://x.org/a", "file:///b", nullptr},
        {"one missing", R"({"userAgreement": "a.html", "privacyPolicy": 3})",
         engine::Resources::PathOf("a.html"), "", "no \"privacyPolicy\" address"},
        {"not an object", "[1, 2]", "", "", "not a JSON object"},
        {"broken", "{\"userAgreement\": ", "", "", "cannot read"},
        {"no file", nullptr, "", "", "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one file name: each overwrites what the last one wrote, and the case
        // without a file has to delete it.
        if (c.json)
            folder.Write("pages.json", c.json);
        else
            std::filesystem::remove(folder.path() / "pages.json");
        // Begun for each case after the file is in place, so an empty log speaks for the reading
        // alone.
        engine::LogCapture log;
        const content::PolicyPages pages =
            content::ReadPolicyPages((folder.path() / "pages.json").string());
        EXPECT_EQ(pages.userAgreement, c.agreement);
        EXPECT_EQ(pages.privacyPolicy, c.privacy);
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_TRUE(log.lines().empty());
    }
}

TEST(PolicyPages, TheShippedSettingsNameTheShippedPages) {
    // Sets the root itself, so the result does not hang on what an earlier test in the same
    // process left behind.
    engine::Resources::SetAssetRoot(engine::AssetPath(""));
    engine::LogCapture log;
    const content::PolicyPages pages =
        content::ReadPolicyPages(engine::Resources::PathOf(content::kPagesConfig));
    EXPECT_TRUE(log.lines().empty());
    for (const std::string& page : {pages.userAgreement, pages.privacyPolicy}) {
        SCOPED_TRACE(page);
        const engine::CheckedAddress checked = engine::CheckAddress(page, engine::AssetPath(""));
        EXPECT_THAT(checked.address, testing::StartsWith("file://")) << checked.refusal;
    }
}

}  // namespace
