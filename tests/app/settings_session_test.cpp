// The settings across runs on one data folder, and what the state dump tells of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/state_dump.h"
#include "engine/localization.h"
#include "engine/scratch_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/dialog_manager.h"
#include "platform/headless/null_audio.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"
#include "ui/draw_session.h"

namespace {

using engine::Localization;
using testing::ElementsAre;

// Each run starts as a new process would, in English unless something says otherwise.
class SettingsSession : public testing::Test {
  protected:
    // The language sits in one object shared by the whole process, so a choice made by one test
    // would carry over into the next; it is put back to English both before and after a test.
    SettingsSession() { Localization::Shared().SetCurrentLanguage(Localization::kEnglish); }
    ~SettingsSession() override {
        Localization::Shared().SetCurrentLanguage(Localization::kEnglish);
    }

    // Without a folder the preferences stay in memory and nothing carries over. With one, two
    // sessions given the same path share a save, which is how these tests play one run after
    // another.
    static app::SessionConfig Config(const std::string& dataDir = "") {
        app::SessionConfig config;
        config.dataDir = dataDir;
        config.memoryPreferences = dataDir.empty();
        config.platform = "NoAD";
        return config;
    }
    // A failed tap returns from this helper alone and the calling test goes on, as ASSERT_TRUE
    // leaves just the function it stands in. The quarter second of game time lets the screen react
    // before the next tap.
    static void TapAndSettle(DrawSession& s, const std::string& name) {
        ASSERT_TRUE(s.Tap(name)) << name;
        s.StepSeconds(0.25);
    }
};

// The first session sits in its own block so that it is gone before the second is made on the same
// folder.
TEST_F(SettingsSession, TheSwitchesAndTheLanguageAreKeptForTheNextRun) {
    ScratchFolder data;
    {
        DrawSession first(Config(data.path().string()));
        TapAndSettle(first, "BtnSet");
        TapAndSettle(first, "ToggleMusic");
        TapAndSettle(first, "ToggleVibrate");
        TapAndSettle(first, "BtnLanguace");
        TapAndSettle(first, "Chinese(Traditional)");
        EXPECT_FALSE(AudioManager::I->musicAudioSource->IsPlaying());
        first.session().Quit();
    }
    // Both runs share this process, so the first run's language would still be set here. Back in
    // English, the Chinese found below can come from the data folder alone.
    Localization::Shared().SetCurrentLanguage(Localization::kEnglish);

    DrawSession next(Config(data.path().string()));
    EXPECT_TRUE(AudioManager::I->musicMuted());
    EXPECT_FALSE(AudioManager::I->effectMuted());
    EXPECT_FALSE(DeviceManager::I->vibrateEnable);
    for (const auto& start : next.session().nullAudio()->played())
        EXPECT_NE(start.clip, "绘画背景bgm") << "the draw music never started";
    EXPECT_FALSE(AudioManager::I->musicAudioSource->IsPlaying());
    EXPECT_EQ(Localization::Shared().currentLanguage(), "Chinese(Traditional)");
    // The setting alone would not show that the screen follows it, so a text in the scene is read
    // as well.
    const engine::SceneObject* caption = next.world().FindObject("Caption");
    ASSERT_NE(caption, nullptr);
    const auto* text = caption->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "換一個");
}

// Three runs share one folder: the first saves Simplified, the second is told English, the third
// is told nothing. The second leaves the shared language at English, so Simplified in the third
// must have been read from the save.
TEST_F(SettingsSession, TheCommandLineLanguageIsForThatRunOnly) {
    ScratchFolder data;
    {
        DrawSession first(Config(data.path().string()));
        TapAndSettle(first, "BtnSet");
        TapAndSettle(first, "BtnLanguace");
        TapAndSettle(first, "Chinese(Simplified)");
    }
    app::SessionConfig english = Config(data.path().string());
    english.language = "English";
    {
        DrawSession told(english);
        EXPECT_EQ(Localization::Shared().currentLanguage(), "English");
    }
    DrawSession after(Config(data.path().string()));
    EXPECT_EQ(Localization::Shared().currentLanguage(), "Chinese(Simplified)");
}

// Turns a JSON array into plain strings for the matchers; an element that is not a string makes
// the conversion throw, which fails the test.
std::vector<std::string> Strings(const nlohmann::ordered_json& array) {
    return array.get<std::vector<std::string>>();
}

TEST_F(SettingsSession, TheDumpListsTheSettingsTheOpenDialogsAndTheControlsAPressReaches) {
    DrawSession s(Config());
    // A snapshot is a copy of that moment, so it is taken again after every change the test looks
    // at.
    nlohmann::ordered_json j = app::StateSnapshot();
    EXPECT_EQ(j["musicMuted"], false);
    EXPECT_EQ(j["effectMuted"], false);
    EXPECT_EQ(j["vibrateEnable"], true);
    EXPECT_EQ(j["language"], "English");
    EXPECT_TRUE(j["dialogs"].empty());
    // Shown and taking input; the fight button is hidden until something is drawn.
    EXPECT_THAT(Strings(j["controls"]), testing::IsSupersetOf({"BtnSet", "BtnRefresh"}));
    EXPECT_THAT(Strings(j["controls"]), testing::Not(testing::Contains("BtnAttack")));
    // The button stays in the scene but takes no input, which is enough to drop it from the
    // controls.
    s.world().FindObject("BtnRefresh")->GetComponent<engine::Button>()->SetInteractable(false);
    EXPECT_THAT(Strings(app::StateSnapshot()["controls"]),
                testing::Not(testing::Contains("BtnRefresh")));

    TapAndSettle(s, "BtnSet");
    TapAndSettle(s, "ToggleSound");
    j = app::StateSnapshot();
    EXPECT_EQ(j["effectMuted"], true);
    EXPECT_THAT(Strings(j["dialogs"]), ElementsAre("UI/Dialog/SetDialog"));
    // Everything beneath the dialog's dim background is out of reach.
    EXPECT_THAT(Strings(j["controls"]),
                ElementsAre("BtnClose", "ToggleMusic", "ToggleSound", "ToggleVibrate",
                            "BtnLanguace", "BtnUserAgreement", "BtnPrivacyPolicy"));

    TapAndSettle(s, "BtnLanguace");
    TapAndSettle(s, "Chinese(Traditional)");
    j = app::StateSnapshot();
    EXPECT_EQ(j["language"], "Chinese(Traditional)");
    // ElementsAre checks the order too: the dialog opened first comes first, the one on top of it
    // last.
    EXPECT_THAT(Strings(j["dialogs"]),
                ElementsAre("UI/Dialog/SetDialog", "UI/Dialog/LanguaceDialog"));
    EXPECT_THAT(Strings(j["controls"]),
                ElementsAre("BtnClose", "English", "Chinese(Simplified)", "Chinese(Traditional)"));

    // A closed dialog leaves the list at once, while it still shrinks away.
    ASSERT_TRUE(DialogManager::I->CloseTop());
    // A single frame, so that the check comes while the closing is still under way.
    s.Step();
    j = app::StateSnapshot();
    EXPECT_THAT(Strings(j["dialogs"]), ElementsAre("UI/Dialog/SetDialog"));
}

}  // namespace
