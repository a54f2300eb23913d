/*
 * Checks how pointer input finds its way through the UI, from hit test to button events and list
 * scrolling. The raycast tests ask RaycastUi directly what lies at a point. The others feed Down,
 * Move and Up for a numbered finger into a UiWorld, run Step, and then read the events, tints or
 * positions that result. Each test has its own UiWorld, so no pressed finger or object carries
 * over to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_world.h"

using engine::Button;
using engine::Graphic;
using engine::Image;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Refuses pointers on its left half.
class RightHalfOnly : public Image {
  public:
    // The comparison is strict and in screen space, so a point exactly on the centre line is
    // refused too.
    bool IsRaycastLocationValid(Vec2 screenPoint) const override {
        return screenPoint.x > engine::ScreenCenterOf(gameObject())->x;
    }
};

class UiRaycastTest : public testing::Test {
  protected:
    // Gives the name of the object hit, or an empty string when the ray meets no graphic.
    std::string HitName(Vec2 p) {
        Graphic* g = engine::RaycastUi(ui.world, p);
        return g ? g->gameObject().name() : "";
    }
    UiWorld ui;
};

TEST_F(UiRaycastTest, TopMostWinsAndTransparentOrHiddenGraphicsLetThrough) {
    auto& back = ui.Box("Back", nullptr, {0, 0}, {200, 200});
    auto& front = ui.Box("Front", nullptr, {50, 0}, {100, 100});
    auto& label = ui.Box("Label", &back, {-50, 0}, {50, 50});
    EXPECT_EQ(HitName(Px(60, 0)), "Front");   // later sibling drawn on top
    EXPECT_EQ(HitName(Px(-50, 0)), "Label");  // child drawn over its parent
    EXPECT_EQ(HitName(Px(-90, 90)), "Back");
    EXPECT_EQ(HitName(Px(300, 0)), "");

    // Three ways to take a graphic out of the hit test follow: no longer a raycast target, its
    // object inactive, the graphic itself disabled. Each time the point falls through to whatever
    // is beneath, and to nothing once Back is gone.
    front.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitName(Px(60, 0)), "Back");
    label.SetActive(false);
    EXPECT_EQ(HitName(Px(-50, 0)), "Back");
    back.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitName(Px(-90, 90)), "");
}

TEST_F(UiRaycastTest, FilterPassesRefusedPointsToWhatLiesBeneath) {
    ui.Box("Back", nullptr, {0, 0}, {200, 200});
    auto& maskObject = ui.Element("Mask", nullptr, {0, 0}, {200, 200});
    // Mask is the later sibling and covers Back completely, so Back can be hit only where the
    // filter refuses the point.
    maskObject.AddComponent<RightHalfOnly>();
    EXPECT_EQ(HitName(Px(50, 0)), "Mask");
    EXPECT_EQ(HitName(Px(-50, 0)), "Back");
}

TEST_F(UiRaycastTest, CanvasSortingOrderPutsACanvasOnTop) {
    ui.Box("Main", nullptr, {0, 0}, {200, 200});
    auto& overlay = ui.world.CreateObject("Overlay");
    overlay.AddComponent<engine::Canvas>();
    overlay.AddComponent<engine::CanvasScaler>();
    ui.Box("Popup", &overlay, {0, 0}, {100, 100});
    EXPECT_EQ(HitName(Px(0, 0)), "Popup");
    // The same point now finds the other canvas, so the sorting order outweighs the order in which
    // the canvases were created.
    overlay.GetComponent<engine::Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(HitName(Px(0, 0)), "Main");
}

TEST_F(UiRaycastTest, APointOutsideTheWindowIsOverNothing) {
    ui.Box("Full", nullptr, {0, 0}, {2000, 2000});
    // These points are raw pixels counted from the window's top left corner, so -5 lies just
    // beyond its left edge.
    EXPECT_EQ(HitName({-5, 10}), "");
    EXPECT_EQ(HitName({10, 2000}), "");
    EXPECT_EQ(HitName({10, 10}), "Full");
}

TEST_F(UiRaycastTest, RotatedAndScaledElementsAreHitInTheirOwnFrame) {
    auto& o = ui.Box("Bar", nullptr, {0, 0}, {200, 20});
    // Turned by 90 degrees, the 200 by 20 bar reaches 100 units up and down but only 10 to each
    // side. So (0, 90) is on it and (90, 0) is not.
    o.SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(HitName(Px(0, 90)), "Bar");
    EXPECT_EQ(HitName(Px(90, 0)), "");
    // With an x scale of 0 the element has no width and its transform no inverse, so even its
    // centre must count as a miss.
    o.SetLocalScale({0, 1.2f, 0});  // a dialog opening from a vertical line
    EXPECT_EQ(HitName(Px(0, 0)), "");
}

// What each element takes the pointer with is sorted out once, and again when its
// components change: a graphic added, turned off or destroyed counts at the next hit test.
TEST_F(UiRaycastTest, GraphicsAddedOrRemovedCountAtTheNextHitTest) {
    ui.Box("Back", nullptr, {0, 0}, {200, 200});
    // Plain has no graphic yet, so the pointer passes through it to Back although it lies on top.
    auto& plain = ui.Element("Plain", nullptr, {0, 0}, {100, 100});
    EXPECT_EQ(HitName(Px(0, 0)), "Back");
    auto& image = plain.AddComponent<Image>();
    EXPECT_EQ(HitName(Px(0, 0)), "Plain");
    image.SetEnabled(false);
    EXPECT_EQ(HitName(Px(0, 0)), "Back");
    image.SetEnabled(true);
    EXPECT_EQ(HitName(Px(0, 0)), "Plain");
    // Swapped for one that lets the pointer through: as many components as before.
    image.Destroy();
    plain.AddComponent<Image>().SetRaycastTarget(false);
    ui.Step();
    EXPECT_EQ(HitName(Px(0, 0)), "Back");
}

// Counts the hit tests that reach it.
class CountingImage : public Image {
  public:
    bool IsRaycastLocationValid(Vec2) const override {
        ++tests;
        return true;
    }
    // Mutable because the hit test that counts is a const method.
    mutable int tests = 0;
};

// A finger that moves is hit-tested once a frame, however many parts ask whether it is over
// the UI; a frame without its events asks once more, at its last place.
TEST(PointerOverUi, OneHitTestAFingerAFrameWhoeverAsks) {
    UiWorld ui;
    auto& probe = ui.Element("Probe", nullptr, {0, 0}, {100, 100}).AddComponent<CountingImage>();
    ui.Down(Px(0, 0));
    ui.Step();
    EXPECT_EQ(probe.tests, 1);
    ui.Move(Px(10, 0));
    ui.Step();
    EXPECT_EQ(probe.tests, 2);
    // Both answers come from the hit test already made for the move, so the count stays at 2.
    EXPECT_TRUE(ui.eventSystem->IsPointerOverGameObject(0));
    EXPECT_TRUE(ui.eventSystem->IsPointerOverGameObject(0));
    EXPECT_EQ(probe.tests, 2);
    ui.Step();
    EXPECT_TRUE(ui.eventSystem->IsPointerOverGameObject(0));
    EXPECT_TRUE(ui.eventSystem->IsPointerOverGameObject(0));
    EXPECT_EQ(probe.tests, 3);
}

// Records what a button reports.
struct ButtonProbe {
    // The listeners capture this, so a probe must stay where it was built and outlive the last
    // event its button reports. Events are kept in the order they arrive, with the finger's number
    // after "down" and "up".
    explicit ButtonProbe(Button& b) {
        b.onClick.AddListener([this] { events.push_back("click"); });
        b.onPointerDown.AddListener([this](const engine::PointerData& d) {
            events.push_back("down" + std::to_string(d.finger));
        });
        b.onPointerUp.AddListener([this](const engine::PointerData& d) {
            events.push_back("up" + std::to_string(d.finger));
        });
    }
    std::vector<std::string> events;
};

class ButtonTest : public testing::Test {
  protected:
    // Box supplies the Image that takes the hits and that the button tints; a Button on a bare
    // element would have nothing to be hit by.
    Button& MakeButton(const std::string& name, Vec2 at) {
        return ui.Box(name, nullptr, at, {100, 100}).AddComponent<Button>();
    }
    UiWorld ui;
};

TEST_F(ButtonTest, ClickNeedsDownAndUpOnTheButton) {
    Button& a = MakeButton("A", {-200, 0});
    Button& b = MakeButton("B", {200, 0});
    ButtonProbe pa(a), pb(b);

    ui.Down(Px(-200, 0));
    ui.Step();
    EXPECT_EQ(pa.events, (std::vector<std::string>{"down0"}));
    EXPECT_TRUE(a.isPressed());
    // Released 10 units from where it was pressed but still on the 100 by 100 button, so it counts
    // as a click. The up is reported before the click.
    ui.Up(Px(-200, 10));
    ui.Step();
    EXPECT_EQ(pa.events, (std::vector<std::string>{"down0", "up0", "click"}));

    // Down on A, released over B: A gets its up, nobody a click. (A release that comes in
    // the step of its press is the next step's.)
    ui.Down(Px(-200, 0));
    ui.Move(Px(200, 0));
    ui.Up(Px(200, 0));
    ui.Step(2);
    EXPECT_EQ(pa.events, (std::vector<std::string>{"down0", "up0", "click", "down0", "up0"}));
    EXPECT_TRUE(pb.events.empty());

    // Down beside B, released on it: no click either.
    ui.Down(Px(0, 0));
    ui.Up(Px(200, 0));
    ui.Step(2);
    EXPECT_TRUE(pb.events.empty());
}

TEST_F(ButtonTest, ClicksOnAChildGraphicReachTheButton) {
    Button& b = MakeButton("Button", {0, 0});
    // The icon covers the button's centre, so the hit test finds the icon and the press has to
    // climb to its parent.
    ui.Box("Icon", &b.gameObject(), {0, 0}, {40, 40});
    ButtonProbe probe(b);
    ui.Down(Px(0, 0));
    ui.Up(Px(0, 0));
    ui.Step(2);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"down0", "up0", "click"}));
}

TEST_F(ButtonTest, TwoFingersHoldTwoButtonsAtOnce) {
    Button& left = MakeButton("Left", {-200, 0});
    Button& attack = MakeButton("Attack", {200, 0});
    ButtonProbe pl(left), pa(attack);

    ui.Down(Px(-200, 0), 1);
    ui.Step();
    ui.Down(Px(200, 0), 2);
    ui.Step();
    ui.Up(Px(200, 0), 2);
    // Finger 1 moves in the same step in which finger 2 lets go. The move of 10 by 5 units stays
    // on Left, so its hold must survive the other finger's release.
    ui.Move(Px(-190, 5), 1);
    ui.Step();
    EXPECT_TRUE(left.IsPressedBy(1));
    EXPECT_FALSE(attack.isPressed());
    EXPECT_EQ(pl.events, (std::vector<std::string>{"down1"}));
    EXPECT_EQ(pa.events, (std::vector<std::string>{"down2", "up2", "click"}));
    EXPECT_EQ(ui.eventSystem->pressedObject(1), &left.gameObject());

    ui.Up(Px(-190, 5), 1);
    ui.Step();
    EXPECT_FALSE(left.isPressed());
    EXPECT_EQ(pl.events, (std::vector<std::string>{"down1", "up1", "click"}));
}

TEST_F(ButtonTest, NonInteractableButtonSwallowsThePointerButStillReleasesAHold) {
    ui.Box("Under", nullptr, {0, 0}, {300, 300}).AddComponent<Button>();
    Button& b = MakeButton("B", {0, 0});
    ButtonProbe probe(b);
    ui.Down(Px(0, 0));
    ui.Step();
    // Turned off in the middle of a hold: the tint changes without a step, and the release still
    // reports its up, so whatever began on the down can end. No click follows, and the next press
    // reports nothing at all.
    b.SetInteractable(false);
    EXPECT_EQ(b.targetGraphic()->tint(), b.colors().disabled);
    ui.Up(Px(0, 0));
    ui.Step();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"down0", "up0"}));
    ui.Down(Px(0, 0));
    ui.Up(Px(0, 0));
    ui.Step(2);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"down0", "up0"}));
    EXPECT_EQ(ui.eventSystem->pressedObject(0), nullptr);
}

TEST_F(ButtonTest, TintFollowsPressAndHover) {
    Button& b = MakeButton("B", {0, 0});
    Graphic& g = *b.targetGraphic();
    // A move with no finger down is plain hovering, which is what brings the highlighted tint.
    ui.Move(Px(0, 0));
    ui.Step();
    EXPECT_EQ(g.tint(), b.colors().highlighted);
    ui.Down(Px(0, 0));
    ui.Step();
    EXPECT_EQ(g.tint(), b.colors().pressed);
    ui.Up(Px(0, 0));
    // The release and the move away fall in one step, so the tint settles on normal rather than on
    // highlighted.
    ui.Move(Px(300, 0));
    ui.Step();
    EXPECT_EQ(g.tint(), b.colors().normal);
}

TEST_F(ButtonTest, AButtonDestroyedByItsOwnClickIsSafe) {
    Button& b = MakeButton("B", {0, 0});
    // The click destroys the object while its button is still reporting the event. The handle
    // turns false once the object is gone, so it can still be asked afterwards, unlike the
    // reference b.
    engine::Handle<SceneObject> object(b.gameObject());
    b.onClick.AddListener([&] { object->Destroy(); });
    ui.Down(Px(0, 0));
    ui.Up(Px(0, 0));
    ui.Step(2);
    EXPECT_FALSE(object);
    // Presses the same spot again, to check that the event system kept no hold on the destroyed
    // button.
    ui.Down(Px(0, 0));
    ui.Up(Px(0, 0));
    ui.Step();
}

TEST(PointerOverUi, AnswersForEachFingerFromAnyTick) {
    UiWorld ui;
    ui.Box("Panel", nullptr, {0, 0}, {100, 100});
    EXPECT_FALSE(ui.eventSystem->IsPointerOverGameObject(0));
    ui.Down(Px(0, 0), 0);
    ui.Down(Px(300, 300), 1);
    // Read inside the frame, before or after the event system's tick alike.
    bool seen0 = false, seen1 = true;
    auto& probe = ui.world.CreateObject("Probe");
    struct Reader : engine::Component {
        bool* a = nullptr;
        bool* b = nullptr;
        void Update() override {
            *a = engine::EventSystem::current()->IsPointerOverGameObject(0);
            *b = engine::EventSystem::current()->IsPointerOverGameObject(1);
        }
    };
    auto& reader = probe.AddComponent<Reader>();
    // Both flags start as the opposite of what is expected, so a Reader that never ran would fail
    // both checks.
    reader.a = &seen0;
    reader.b = &seen1;
    ui.Step();
    EXPECT_TRUE(seen0);
    EXPECT_FALSE(seen1);
    EXPECT_FALSE(ui.eventSystem->IsPointerOverGameObject(7));  // a finger never seen
}

TEST(ScrollDrag, DraggingAListUnderAButtonScrollsClampsAndCancelsTheClick) {
    UiWorld ui;
    auto& view = ui.Box("View", nullptr, {0, 0}, {200, 300});  // top edge at canvas y 150
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = ui.Element("Content", &view, {0, 0}, {0, 900}, {0, 1}, {1, 1});
    auto& contentRt = *content.GetComponent<engine::RectTransform>();
    // With the pivot and anchors at the top, an anchored y of 0 shows the start of the list, and y
    // grows as the list is pushed up. The content is 900 high in a view of 300, so y runs from 0
    // to 600 while the normalized position goes from 1 down to 0.
    contentRt.SetPivot({0.5f, 1});
    scroll.SetContent(&contentRt);
    scroll.Clamp();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    // Centred 50 below the content's top edge, the item spans canvas y 50 to 150, so a press at y
    // 100 lands on it.
    auto& item = ui.Element("Item", &content, {0, -50}, {200, 100}, {0.5f, 1}, {0.5f, 1});
    item.AddComponent<Image>();
    ButtonProbe probe(item.AddComponent<Button>());
    // Its centre is 500 below the content's top at 150, so at canvas y -350, while the view ends
    // at -150. The raycast below aims exactly there and must find nothing.
    ui.Element("Below", &content, {0, -500}, {200, 100}, {0.5f, 1}, {0.5f, 1})
        .AddComponent<Image>();

    // Outside the viewport the list's items are clipped away for pointers too.
    EXPECT_EQ(engine::RaycastUi(ui.world, Px(0, -350)), nullptr);

    // Dragged up by 60 units, the content follows by the same 60. The press turns into a scroll,
    // so the button gets its up but no click.
    ui.Down(Px(0, 100));
    ui.Move(Px(0, 160));
    ui.Up(Px(0, 160));
    ui.Step();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"down0", "up0"}));
    EXPECT_NEAR(contentRt.anchoredPosition().y, 60, 1e-3f);

    // From 60, a drag of 1000 would lead to 1060; the position is clamped to 600, the end of the
    // list.
    ui.Down(Px(0, 100));
    ui.Move(Px(0, 1100));
    ui.Up(Px(0, 1100));
    ui.Step();
    EXPECT_NEAR(contentRt.anchoredPosition().y, 600, 1e-3f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);

    // The opposite end: 600 - 2000 is far below 0, so the list stops at its start. The finger is
    // still down here, so the clamp applies during the drag and not only on release.
    ui.Down(Px(0, 0));
    ui.Move(Px(0, -2000));
    ui.Step();
    EXPECT_NEAR(contentRt.anchoredPosition().y, 0, 1e-3f);
}

TEST(ScrollDrag, AHorizontalListMapsItsRangeToZeroToOne) {
    UiWorld ui;
    auto& view = ui.Box("View", nullptr, {0, 0}, {200, 300});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    auto& content = ui.Element("Content", &view, {0, 0}, {600, 0}, {0, 0}, {0, 1});
    auto& contentRt = *content.GetComponent<engine::RectTransform>();
    // With the pivot and anchors at the left, an anchored x of 0 shows the left end. The content
    // is 600 wide in a view of 200, so x runs from 0 to -400 as the normalized position goes from
    // 0 to 1.
    contentRt.SetPivot({0, 0.5f});
    scroll.SetContent(&contentRt);
    scroll.Clamp();
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);  // no room to move up or down

    // Half of the 400 units of travel puts the content at x -200.
    scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentRt.anchoredPosition().x, -200, 1e-3f);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.5f);

    ui.Down(Px(0, 0));
    ui.Move(Px(60, 30));  // only the horizontal part scrolls
    ui.Up(Px(60, 30));
    ui.Step();
    // -200 + 60 = -140, and 140 of 400 units is 0.35. The 30 units upwards are dropped because
    // vertical scrolling is off.
    EXPECT_NEAR(contentRt.anchoredPosition().x, -140, 1e-3f);
    EXPECT_NEAR(contentRt.anchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.35f, 1e-5f);

    // A position past 1 is treated as 1, which is x -400; unclamped it would be -1200.
    scroll.SetHorizontalNormalizedPosition(3);
    EXPECT_NEAR(contentRt.anchoredPosition().x, -400, 1e-3f);
}

}  // namespace
