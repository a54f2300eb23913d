/*
 * Exercises toggles with presses through the UI and with values set from code, alone and in a
 * group that keeps at most one on. Every toggle writes to one shared log, "A+" for on and "A-" for
 * off, so a test can read which listeners ran and in what order. A click runs the UI steps it
 * needs itself, so its result can be read straight after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_world.h"

using engine::Toggle;
using engine::ToggleGroup;
using engine::Vec2;

namespace {

class ToggleTest : public testing::Test {
  protected:
    Toggle& MakeToggle(const std::string& name, float x) {
        auto& o = ui.Box(name, nullptr, {x, 0}, {100, 100});
        auto& t = o.AddComponent<Toggle>();
        auto& check = ui.Element(name + "Check", &o, {0, 0}, {50, 50});
        t.SetGraphic(&check.AddComponent<engine::Image>());
        // The name is captured by copy, because the listener runs long after the argument has
        // gone.
        t.onValueChanged.AddListener(
            [this, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
        return t;
    }
    // Down and up at once: the press is one step's, the release the next one's.
    void Click(float x) {
        ui.Down(Px(x, 0));
        ui.Up(Px(x, 0));
        ui.Step(2);
    }
    UiWorld ui;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckMarkFollows) {
    Toggle& t = MakeToggle("Music", 0);
    EXPECT_FALSE(t.graphic()->enabled());
    Click(0);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic()->enabled());
    Click(0);
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(t.graphic()->enabled());
    EXPECT_EQ(log, (std::vector<std::string>{"Music+", "Music-"}));

    // The silent setter still moves the check mark. The log stays at the two entries from the
    // clicks.
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t.graphic()->enabled());
    t.SetIsOn(true);  // no change, no call
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsOneOnAndReportsBothSides) {
    auto& group = ui.world.CreateObject("Group").AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", -200);
    Toggle& b = MakeToggle("B", 0);
    Toggle& c = MakeToggle("C", 200);
    for (Toggle* t : {&a, &b, &c})
        t->SetGroup(&group);

    // Turning B on first turns A off, and both listeners hear of it: "A-" comes before "B+".
    Click(-200);
    Click(0);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    EXPECT_EQ(group.ActiveToggle(), &b);
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-", "B+"}));

    // Clicking the one that is on keeps it on without switch-off ...
    Click(0);
    EXPECT_TRUE(b.isOn());
    EXPECT_EQ(log.size(), 3u);
    // ... and turns it off with it.
    group.SetAllowSwitchOff(true);
    Click(0);
    EXPECT_FALSE(group.AnyTogglesOn());

    // Filling from code without notice still keeps the group exclusive.
    log.clear();
    // All three are off here. A goes on, then C pushes it off again, and neither change reaches
    // the log.
    a.SetIsOnWithoutNotify(true);
    c.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(c.isOn());
    EXPECT_TRUE(log.empty());
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicks) {
    Toggle& t = MakeToggle("T", 0);
    t.SetInteractable(false);
    Click(0);
    EXPECT_FALSE(t.isOn());
    EXPECT_TRUE(log.empty());
}

TEST_F(ToggleTest, ADestroyedToggleLeavesItsGroup) {
    auto& group = ui.world.CreateObject("Group").AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", -200);
    Toggle& b = MakeToggle("B", 0);
    a.SetGroup(&group);
    b.SetGroup(&group);
    // The group is read one step after Destroy. It must have dropped A by then, so turning B on
    // has no other member to switch off.
    a.gameObject().Destroy();
    ui.Step();
    EXPECT_EQ(group.toggles(), (std::vector<Toggle*>{&b}));
    b.SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"B+"}));
}

}  // namespace
