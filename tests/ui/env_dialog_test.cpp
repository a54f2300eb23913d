#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/env_screen.h"
#include "battle/variant_parent.h"
#include "drawing/draw_canvas.h"
#include "engine/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/dialog_manager.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "game/game_manager.h"
#include "ui/draw_session.h"
#include "ui/env_dialog.h"
#include "ui/game_view.h"

namespace {

// The first game and the one built by NewGame share this configuration, so a difference between
// them can't come from their settings.
app::SessionConfig TestFeatures() {
    app::SessionConfig c;
    c.memoryPreferences = true;
    c.testFeatures = true;
    return c;
}

// Looks at direct children only and at their own active flag, so a hidden parent makes no
// difference. Names come in child order, which the comparisons with literal lists rely on.
std::vector<std::string> ShownChildren(const engine::SceneObject& holder) {
    std::vector<std::string> shown;
    for (int i = 0; i < holder.childCount(); ++i) {
        if (holder.GetChild(i).activeSelf())
            shown.push_back(holder.GetChild(i).name());
    }
    return shown;
}

// A missing holder gives a name no variant has, so it fails a comparison instead of passing for a
// holder that shows nothing.
std::vector<std::string> Shown(const VariantParent* holder) {
    return holder ? ShownChildren(holder->gameObject()) : std::vector<std::string>{"no holder"};
}

// The names of the toggles of a panel that are on.
std::vector<std::string> On(const engine::SceneObject* panel) {
    std::vector<std::string> on;
    for (int i = 0; panel && i < panel->childCount(); ++i) {
        const auto* t = panel->GetChild(i).GetComponent<engine::Toggle>();
        if (t && t->isOn())
            on.push_back(panel->GetChild(i).name());
    }
    return on;
}

// The real game on its draw screen with the test switch on; the dialog's values are this
// game's, fresh in every test.
class EnvDialogTest : public testing::Test {
  protected:
    std::optional<DrawSession> game{std::in_place, TestFeatures()};
    // NewGame rebuilds the session in the optional's own storage, so this reference then names the
    // new game. References into the old game, such as an EnvDialog& from Open, don't survive it.
    DrawSession& s = *game;

    // Ends this game and starts another in its place.
    void NewGame() {
        game.reset();
        game.emplace(TestFeatures());
    }

    EnvDialog& Open() {
        EXPECT_TRUE(s.Tap("BtnEnv"));
        s.StepSeconds(0.3);  // popped open
        auto* dialog = s.world().FindObjectOfType<EnvDialog>();
        // The ASSERT macros need a function returning void, and there is no dialog to return a
        // reference to, so an exception ends the test here.
        if (!dialog)
            throw std::runtime_error("no environment dialog");
        return *dialog;
    }
    // Goes through the dialog's own button rather than DialogManager, because only this way of
    // closing keeps the slider values.
    void Close() {
        ASSERT_TRUE(s.Tap("BtnClose"));
        s.StepSeconds(0.3);  // gone
    }
    // Takes the object instead of a name because the same name can occur in several panels: each
    // one has its own kNone entry, so callers look it up inside the panel they mean.
    void Tap(engine::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        const auto at = engine::ScreenCenterOf(*o);
        ASSERT_TRUE(at) << o->name() << " is not on screen";
        s.Push(engine::PointerPhase::Down, 0, *at);
        s.Push(engine::PointerPhase::Up, 0, *at);
    }
    static engine::SceneObject* Screen(const std::string& name) {
        for (const auto& h : EnvScreen::I->screen) {
            if (h && h->name() == name)
                return h.Get();
        }
        return nullptr;
    }
};

TEST_F(EnvDialogTest, OpeningMarksTheShownVariantsAndNoneWhereNothingIsShown) {
    GameManager& gm = *GameManager::I;
    // The field is set first and the event sent after it, since the event only tells the holder to
    // read the field again. An arena of -1 leaves no arena shown.
    gm.envGroup = 2;
    EventManager::Emit(EventConf::RefreshEnvGroup);
    gm.arena = -1;
    EventManager::Emit(EventConf::RefreshArena);
    gm.env = 1;
    EventManager::Emit(EventConf::RefreshEnv);
    // Has to exist before Open, or messages logged while the dialog loads its pictures would be
    // missed.
    engine::LogCapture log;
    EnvDialog& d = Open();
    EXPECT_FALSE(log.Contains("Resources:")) << "every picture is there";
    EXPECT_EQ(On(d.group.Get()), std::vector<std::string>{"envgroup_2"});
    EXPECT_EQ(On(d.leitai.Get()), std::vector<std::string>{"无"});
    EXPECT_EQ(On(d.env.Get()), std::vector<std::string>{"env_1"});
    EXPECT_EQ(Shown(EnvGroupParent::I.Get()), std::vector<std::string>{"envgroup_2"});
    EXPECT_TRUE(Shown(ArenaParent::I.Get()).empty());
    EXPECT_EQ(Shown(EnvParent::I.Get()), std::vector<std::string>{"env_1"});
}

// Filling the panels turns toggles on and off, but the scenery is the panels' source then,
// not their target: two arenas shown at once stay shown.
TEST_F(EnvDialogTest, FillingThePanelsLeavesTheSceneryAsItIs) {
    const engine::SceneObject& arenas = ArenaParent::I->gameObject();
    arenas.GetChild(0).SetActive(true);
    arenas.GetChild(2).SetActive(true);
    Open();
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(ShownChildren(arenas), (std::vector<std::string>{"arena_0", "arena_2"}));
}

// What the three holders show: environment groups, environments, arenas.
std::vector<std::vector<std::string>> Scenery() {
    return {Shown(EnvGroupParent::I.Get()), Shown(EnvParent::I.Get()), Shown(ArenaParent::I.Get())};
}

TEST_F(EnvDialogTest, ChoosingAVariantShowsOnlyItAndNoneHidesTheWholeSet) {
    struct Case {
        engine::Handle<engine::SceneObject> EnvDialog::*panel;
        std::size_t set;  // its place in Scenery()
        const char* variant;
    };
    // Each row pairs a dialog panel, given as a pointer to member, with the index of its holder's
    // list in Scenery(); the two must agree.
    const Case cases[] = {{&EnvDialog::group, 0, "envgroup_4"},
                          {&EnvDialog::env, 1, "env_1"},
                          {&EnvDialog::leitai, 2, "arena_1"}};
    EnvDialog& d = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const engine::SceneObject* panel = (d.*c.panel).Get();
        ASSERT_NE(panel, nullptr);
        // Taken before the tap, with only one entry replaced afterwards, so the comparison also
        // proves that the other two sets didn't change. By the arena row, the group and
        // environment entries are already empty from the earlier rows.
        std::vector<std::vector<std::string>> expected = Scenery();
        Tap(panel->Find(c.variant));
        expected[c.set] = {c.variant};
        EXPECT_EQ(Scenery(), expected);
        EXPECT_EQ(On(panel), std::vector<std::string>{c.variant});
        Tap(panel->Find(EnvDialog::kNone));
        expected[c.set] = {};
        EXPECT_EQ(Scenery(), expected);
    }
}

TEST_F(EnvDialogTest, ScreensFollowTheirTogglesAndOnlyLaterOpeningsApplyTheirStates) {
    ASSERT_TRUE(EnvScreen::I);
    // Shown behind the dialog's back, so the screen is on while its toggle is off. The first
    // opening leaves that mismatch alone; the second one settles it by hiding the screen.
    Screen("ScreenGreen")->SetActive(true);
    EnvDialog& first = Open();
    EXPECT_TRUE(GameManager::I->envDialogOpened);
    EXPECT_TRUE(On(first.envScreen.Get()).empty());
    EXPECT_TRUE(Screen("ScreenGreen")->activeSelf()) << "the first opening only clears toggles";
    Tap(first.envScreen->Find("ScreenBlue"));
    EXPECT_TRUE(Screen("ScreenBlue")->activeSelf());
    EXPECT_FALSE(EnvScreen::I->light->activeSelf());
    Tap(s.world().FindObject("Light"));
    EXPECT_TRUE(EnvScreen::I->light->activeSelf());
    Close();
    EnvDialog& later = Open();
    EXPECT_TRUE(later.envScreenLight->isOn()) << "the light's toggle reads the light";
    EXPECT_FALSE(Screen("ScreenGreen")->activeSelf());
    // Blue was switched on by a tap, yet it goes dark as well: reopening doesn't carry over the
    // screens' toggles, unlike the light's.
    EXPECT_FALSE(Screen("ScreenBlue")->activeSelf());
    EXPECT_TRUE(EnvScreen::I->light->activeSelf());
}

TEST_F(EnvDialogTest, SliderValuesLastOnlyThroughTheDialogsOwnClose) {
    EnvDialog& d = Open();
    EXPECT_FLOAT_EQ(d.atkSpaceSlider->value(), 1);
    EXPECT_EQ(d.atkSpaceText->text(), "1.00");
    d.atkSpaceSlider->SetValue(1.5f);
    d.moveSpaceSlider->SetValue(0.25f);
    EXPECT_EQ(d.atkSpaceText->text(), "1.50");
    Close();
    // The rates reach GameManager by the time the dialog has closed, and the next opening fills
    // sliders and texts from them.
    EXPECT_FLOAT_EQ(GameManager::I->atkSpaceRate, 1.5f);
    EXPECT_FLOAT_EQ(GameManager::I->moveSpaceRate, 0.25f);
    EnvDialog& again = Open();
    EXPECT_FLOAT_EQ(again.atkSpaceSlider->value(), 1.5f);
    EXPECT_FLOAT_EQ(again.moveSpaceSlider->value(), 0.25f);
    EXPECT_EQ(again.moveSpaceText->text(), "0.25");
    again.atkSpaceSlider->SetValue(0.5f);
    // Closing from outside drops the pending 0.5, so the rate stays at the 1.5 stored by the
    // earlier Close.
    DialogManager::I->CloseAll();
    EXPECT_FLOAT_EQ(GameManager::I->atkSpaceRate, 1.5f);
}

// The choices last for the game they were made in: the next game of the process opens the
// dialog as the first game did.
TEST_F(EnvDialogTest, ANewGameStartsFromTheDialogsDefaults) {
    EnvDialog& d = Open();
    d.atkSpaceSlider->SetValue(1.5f);
    d.moveSpaceSlider->SetValue(0.25f);
    Tap(s.world().FindObject("ButtonLayout"));
    // Confirms that the choice really left its default; otherwise the checks on the next game
    // would prove nothing.
    ASSERT_FALSE(GameManager::I->IsShowButton);
    Close();

    NewGame();
    // Tells a first opening from a later one: if the new game still counted the dialog as opened
    // before, this screen would be hidden.
    Screen("ScreenGreen")->SetActive(true);
    EnvDialog& again = Open();
    EXPECT_FLOAT_EQ(again.atkSpaceSlider->value(), 1);
    EXPECT_FLOAT_EQ(again.moveSpaceSlider->value(), 1);
    EXPECT_TRUE(again.button->isOn());
    EXPECT_TRUE(GameManager::I->IsShowButton);
    EXPECT_TRUE(Screen("ScreenGreen")->activeSelf())
        << "as a first opening, it only clears toggles";
}

TEST_F(EnvDialogTest, TheIconSwitchShowsAndHidesTheCanvasIcon) {
    Open();
    ASSERT_TRUE(DrawCanvas::I && DrawCanvas::I->icon);
    // The icon starts out shown, so two taps cover both directions, and each is checked on the
    // flag and on the object itself.
    const engine::SceneObject& icon = DrawCanvas::I->icon->gameObject();
    EXPECT_TRUE(icon.activeSelf());
    Tap(s.world().FindObject("ShowIcon"));
    EXPECT_FALSE(GameManager::I->IsShowMeshIcon);
    EXPECT_FALSE(icon.activeSelf());
    Tap(s.world().FindObject("ShowIcon"));
    EXPECT_TRUE(GameManager::I->IsShowMeshIcon);
    EXPECT_TRUE(icon.activeSelf());
}

// Empty handles count as not shown.
int ShownCount(const std::vector<engine::Handle<engine::SceneObject>>& list) {
    int n = 0;
    for (const auto& o : list)
        n += o && o->activeSelf() ? 1 : 0;
    return n;
}

TEST_F(EnvDialogTest, OverAFightItSwapsTheButtonSetAndTheArenaAtOnce) {
    s.DrawUntil(12);
    s.Lift();
    ASSERT_TRUE(s.Tap("BtnAttack"));
    // Waits past the reveal, so that the fight's buttons are up before they are counted.
    s.StepSeconds(GameView::kRevealSeconds + 0.5);
    GameView* view = GameView::I.Get();
    ASSERT_NE(view, nullptr);
    // The starting point for the swap: IsShowButton is on and the three Btn1List buttons show.
    // Turning it off brings up the three of Btn0List instead, and turning it on again reverses
    // that, all while the dialog stays open.
    ASSERT_EQ(ShownCount(view->Btn1List), 3);
    EnvDialog& d = Open();
    Tap(s.world().FindObject("ButtonLayout"));
    EXPECT_FALSE(GameManager::I->IsShowButton);
    EXPECT_EQ(ShownCount(view->Btn0List), 3);
    EXPECT_EQ(ShownCount(view->Btn1List), 0);
    Tap(s.world().FindObject("ButtonLayout"));
    EXPECT_TRUE(GameManager::I->IsShowButton);
    EXPECT_EQ(ShownCount(view->Btn0List), 0);
    EXPECT_EQ(ShownCount(view->Btn1List), 3);
    Tap(d.leitai->Find("arena_2"));
    EXPECT_EQ(Shown(ArenaParent::I.Get()), std::vector<std::string>{"arena_2"});
}

}  // namespace
