/*
 * Drives Scrollbar and Slider by setters and by simulated pointer input, then checks the value,
 * the handle or fill rectangle and the notifications. Px takes a point in canvas units from the
 * centre with y up, the same units in which the controls are placed. A slider maps the pointer
 * straight onto its track, whereas a scrollbar centres its handle on the pointer and so has less
 * room to travel. Listeners record the values they are sent, which shows that clamped repeats send
 * nothing new.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_world.h"

using engine::RectTransform;
using engine::Scrollbar;
using engine::Slider;
using engine::Vec2;

namespace {

// Anchored to all four corners with no size of its own, so it covers the parent until a control
// changes it.
RectTransform& Stretched(UiWorld& ui, const char* name, engine::SceneObject& parent) {
    return *ui.Element(name, &parent, {0, 0}, {0, 0}, {0, 0}, {1, 1}).GetComponent<RectTransform>();
}

TEST(Scrollbar, SizeIsClampedAndSizesTheHandleAsAFill) {
    UiWorld ui;
    auto& bar = ui.Box("Bar", nullptr, {0, 0}, {400, 40});
    auto& scrollbar = bar.AddComponent<Scrollbar>();
    RectTransform& fill = Stretched(ui, "Fill", bar);
    scrollbar.SetHandleRect(&fill);
    // Width is the clamped size times the track of 400: 0.25 gives 100, 1.5 counts as 1 and gives
    // 400, and -0.2 counts as 0.
    const struct {
        float set, size, width;
    } cases[] = {{0.25f, 0.25f, 100}, {1.5f, 1, 400}, {-0.2f, 0, 0}, {0.5f, 0.5f, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        scrollbar.SetSize(c.set);
        EXPECT_FLOAT_EQ(scrollbar.size(), c.size);
        EXPECT_FLOAT_EQ(fill.width(), c.width);
        EXPECT_FLOAT_EQ(fill.canvasCorners()[0].x, -200);  // value 0: the fill starts at the left
    }
    // The last row left the size at 0.5, so the handle is 200 wide. At value 1 it fills the right
    // half, from 0 to 200.
    scrollbar.SetValue(1);
    EXPECT_FLOAT_EQ(fill.canvasCorners()[0].x, 0);
    EXPECT_FLOAT_EQ(fill.canvasCorners()[2].x, 200);
}

TEST(Scrollbar, DraggingCentresTheHandleOnThePointer) {
    UiWorld ui;
    auto& bar = ui.Box("Bar", nullptr, {0, 0}, {400, 40});
    auto& scrollbar = bar.AddComponent<Scrollbar>();
    // The handle takes 200 of 400, which leaves 200 of travel. A pointer at 0 puts its left edge
    // 100 along, so the value is 100 / 200 = 0.5; at 100 it is 200 / 200 = 1.
    scrollbar.SetSize(0.5f);
    RectTransform& handle = Stretched(ui, "Handle", bar);
    scrollbar.SetHandleRect(&handle);
    std::vector<float> values;
    scrollbar.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    ui.Down(Px(0, 0));    // centre: half the room
    ui.Move(Px(100, 0));  // the handle's right edge at the track's end
    ui.Move(Px(190, 0));  // beyond: stays at 1
    ui.Up(Px(190, 0));
    ui.Step();
    // Three pointer positions but two values: the last move leaves the value at 1, so the listener
    // is not called.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
}

TEST(Slider, PressAndDragSetTheValueAlongTheTrack) {
    UiWorld ui;
    auto& o = ui.Box("Slider", nullptr, {0, 0}, {200, 40});
    auto& slider = o.AddComponent<Slider>();
    auto& fillArea =
        *ui.Element("FillArea", &o, {0, 0}, {0, 0}, {0, 0}, {1, 1}).GetComponent<RectTransform>();
    RectTransform& fill = Stretched(ui, "Fill", fillArea.gameObject());
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The track runs from -100 to 100, so -50 is 50 / 200 = 0.25 of it, or 2.5 in the range 0 to
    // 10. The fill covers the same quarter, 50 units.
    ui.Down(Px(-50, 0));
    ui.Step();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_FLOAT_EQ(fill.width(), 50);
    ui.Move(Px(50, 0));
    // Far past the end of the track; the drag goes on and the value is held at 10.
    ui.Move(Px(500, 0));
    ui.Up(Px(500, 0));
    ui.Step();
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));

    slider.SetWholeNumbers(true);
    // Rounded to 3 before it is stored, and sent to the listener as the fourth value.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    slider.SetValueWithoutNotify(-4);
    // -4 is clamped to the lower end of the range even when no one is notified.
    EXPECT_FLOAT_EQ(slider.value(), 0);
    // Three values from the drag and one from SetValue; turning on whole numbers at 10 changed
    // nothing and sent nothing.
    EXPECT_EQ(values.size(), 4u);
}

TEST(Slider, BottomToTopFollowsThePointerUpwards) {
    UiWorld ui;
    auto& o = ui.Box("Slider", nullptr, {0, 0}, {40, 200});
    auto& slider = o.AddComponent<Slider>();
    RectTransform& fill = Stretched(ui, "Fill", o);
    slider.SetDirection(engine::SlideAxis::BottomToTop);
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);

    ui.Down(Px(0, -50));
    // 80 lies outside the 40 wide slider, yet the drag carries on and y alone decides the value.
    ui.Move(Px(80, -50));  // sideways: no change
    ui.Step();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    // A quarter of the 200 high track. The fill grows along the slide direction and keeps the full
    // width across it.
    EXPECT_FLOAT_EQ(fill.height(), 50);
    EXPECT_FLOAT_EQ(fill.width(), 40);
    ui.Move(Px(0, 50));
    ui.Up(Px(0, 50));
    ui.Step();
    // y = 50 lies 150 above the lower end: 150 / 200 of 10 is 7.5.
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    EXPECT_FLOAT_EQ(fill.height(), 150);
}

TEST(Scrollbar, BottomToTopPlacesTheHandleUpTheTrack) {
    UiWorld ui;
    auto& bar = ui.Box("Bar", nullptr, {0, 0}, {40, 400});
    auto& scrollbar = bar.AddComponent<Scrollbar>();
    scrollbar.SetDirection(engine::SlideAxis::BottomToTop);
    // Half of the 400 high track, so the handle is 200 high and has 200 of travel.
    scrollbar.SetSize(0.5f);
    RectTransform& handle = Stretched(ui, "Handle", bar);
    scrollbar.SetHandleRect(&handle);
    std::vector<float> values;
    scrollbar.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    ui.Down(Px(0, 0));
    // Centred on 100, the handle spans 0 to 200 and touches the top of the track, which is value
    // 1.
    ui.Move(Px(0, 100));
    ui.Up(Px(0, 100));
    ui.Step();
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(handle.height(), 200);
    EXPECT_FLOAT_EQ(handle.width(), 40);
    EXPECT_FLOAT_EQ(handle.canvasCorners()[0].y, 0);
    EXPECT_FLOAT_EQ(handle.canvasCorners()[2].y, 200);
}

}  // namespace
