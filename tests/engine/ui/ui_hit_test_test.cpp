/*
 * Compares two ways of finding the graphic under a pointer: RaycastUi, which walks the tree on
 * every call, and UiHitTest, which keeps what it gathered between calls. The table makes one
 * change per case under a pointer that stays put, and a random run mixes such changes, so a kept
 * answer that has gone stale shows up as a different name. Other tests count the walks, to prove
 * that keeping saves work, and go through the event system with a held finger.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_world.h"

using engine::Graphic;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::UiHitTest;
using engine::Vec2;
using engine::Vec3;

namespace {

// An empty name stands for no hit, so the tables can write "" and a failed comparison prints names
// instead of pointers.
std::string NameOf(const Graphic* g) {
    return g ? g->gameObject().name() : "";
}

// A kept hit test asked before and after each change, at a pointer that never moves, must
// answer what a fresh walk answers.
struct StillPointerCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    std::function<void(UiWorld&)> setUp;
    // Runs between the two asks. A case that needs a frame to pass, such as a destruction, steps
    // the UI in here.
    std::function<void(UiWorld&)> change;
    const char* before;
    const char* after;
};

// The result is dereferenced unchecked, so the name must belong to an object that is active at the
// time.
SceneObject& Find(UiWorld& ui, const char* name) {
    return *ui.world.FindObject(name);
}

// The pointer is at the canvas centre in every case, and the default screen has one pixel a unit.
// A box thus takes the pointer when its extent contains (0, 0).
const StillPointerCase kStillPointerCases[] = {
    {"AButtonAppears",
     [](UiWorld& ui) {
         ui.Box("Button", nullptr, {0, 0}, {100, 100}).SetActive(false);
     },
     [](UiWorld& ui) {
         // Hidden objects are not found by name: the first child of the canvas.
         ui.canvasObject.GetChild(0).SetActive(true);
     },
     "", "Button"},
    {"AButtonIsMade", [](UiWorld&) {},
     [](UiWorld& ui) {
         ui.Box("Button", nullptr, {0, 0}, {100, 100});
     },
     "", "Button"},
    {"AButtonDisappears",
     [](UiWorld& ui) {
         ui.Box("Button", nullptr, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) { Find(ui, "Button").SetActive(false); }, "Button", ""},
    {"AButtonIsDestroyed",
     [](UiWorld& ui) {
         ui.Box("Button", nullptr, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) {
         Find(ui, "Button").Destroy();
         ui.Step();
     },
     "Button", ""},
    {"ItsImageIsSwitchedOff",
     [](UiWorld& ui) {
         ui.Box("Button", nullptr, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) { Find(ui, "Button").GetComponent<Image>()->SetEnabled(false); }, "Button",
     ""},
    {"ItStopsTakingPointers",
     [](UiWorld& ui) {
         ui.Box("Button", nullptr, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) { Find(ui, "Button").GetComponent<Image>()->SetRaycastTarget(false); },
     "Button", ""},
    {"AButtonMovesUnderIt",
     [](UiWorld& ui) {
         // 100 wide around 300, it covers 250 to 350 and leaves the centre free.
         ui.Box("Button", nullptr, {300, 0}, {100, 100});
     },
     [](UiWorld& ui) {
         Find(ui, "Button").SetLocalPosition({0, 0, 0});
     },
     "", "Button"},
    {"AButtonMovesAway",
     [](UiWorld& ui) {
         ui.Box("Button", nullptr, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) {
         Find(ui, "Button").GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
     },
     "Button", ""},
    {"ItsParentMovesIt",
     [](UiWorld& ui) {
         SceneObject& panel = ui.Element("Panel", nullptr, {300, 0}, {200, 200});
         ui.Box("Button", &panel, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) {
         Find(ui, "Panel").SetLocalPosition({0, 0, 0});
     },
     "", "Button"},
    {"ItGrowsUnderIt",
     [](UiWorld& ui) {
         // It covers 90 to 110 at first. At a width of 300 it reaches from -50 to 250 and so over
         // the pointer.
         ui.Box("Button", nullptr, {100, 0}, {20, 20});
     },
     [](UiWorld& ui) {
         Find(ui, "Button").GetComponent<RectTransform>()->SetSizeDelta({300, 20});
     },
     "", "Button"},
    {"ItShrinksToNothing",
     [](UiWorld& ui) {
         ui.Box("Button", nullptr, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) {
         // The button stays active and keeps its size; the scale alone leaves it no area to hit.
         Find(ui, "Button").SetLocalScale({0, 0, 1});
     },
     "Button", ""},
    {"ItsStretchedParentIsResized",
     [](UiWorld& ui) {
         // The button has no size of its own and fills the panel, 150 to 250. Widening the panel
         // to 500 stretches it to -50 to 450, though the button itself is not touched.
         SceneObject& panel = ui.Element("Panel", nullptr, {0, 0}, {100, 100});
         ui.Element("Button", &panel, {0, 0}, {0, 0}, {0, 0}, {1, 1}).AddComponent<Image>();
         panel.SetLocalPosition({200, 0, 0});
     },
     [](UiWorld& ui) {
         Find(ui, "Panel").GetComponent<RectTransform>()->SetSizeDelta({500, 100});
     },
     "", "Button"},
    {"ItTurnsOverIt",
     [](UiWorld& ui) {
         // Upright at x = 100 the bar covers 90 to 110. Turned by 90 degrees its length of 300
         // lies along x, from -50 to 250.
         ui.Box("Bar", nullptr, {0, 100}, {20, 300}).SetLocalPosition({100, 0, 0});
     },
     [](UiWorld& ui) {
         Find(ui, "Bar").SetLocalEulerAngles({0, 0, 90});
     },
     "", "Bar"},
    {"AnotherIsPutInFront",
     [](UiWorld& ui) {
         // Later siblings are in front, so Back wins until Front is moved to the last place.
         ui.Box("Front", nullptr, {0, 0}, {100, 100});
         ui.Box("Back", nullptr, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) { Find(ui, "Front").SetSiblingIndex(1); }, "Back", "Front"},
    {"ItMovesUnderAHiddenParent",
     [](UiWorld& ui) {
         // Made first, so it is child 0 of the canvas, which is how the change reaches it while it
         // is hidden. The button stays active itself and disappears only through its new parent.
         ui.Element("Hidden", nullptr, {0, 0}, {100, 100}).SetActive(false);
         ui.Box("Button", nullptr, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) { Find(ui, "Button").SetParent(&ui.canvasObject.GetChild(0)); }, "Button", ""},
    {"ItMovesToAPanelInFront",
     [](UiWorld& ui) {
         // Cover wins because its panel comes later. Once moved, the button is the last child of
         // that same panel and lies in front of Cover.
         SceneObject& back = ui.Element("BackPanel", nullptr, {0, 0}, {300, 300});
         ui.Box("Button", &back, {0, 0}, {100, 100});
         SceneObject& front = ui.Element("FrontPanel", nullptr, {0, 0}, {300, 300});
         ui.Box("Cover", &front, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) { Find(ui, "Button").SetParent(ui.world.FindObject("FrontPanel")); }, "Cover",
     "Button"},
    {"AMaskCutsItAway",
     [](UiWorld& ui) {
         // The panel covers 150 to 250, while its child sits at 200 - 200 = 0, outside it. A
         // parent's rectangle does not limit hits until a mask is added.
         SceneObject& panel = ui.Element("Panel", nullptr, {200, 0}, {100, 100});
         ui.Box("Button", &panel, {-200, 0}, {100, 100});
     },
     [](UiWorld& ui) { Find(ui, "Panel").AddComponent<engine::RectMask>(); }, "Button", ""},
    {"ACanvasGoesOnTop",
     [](UiWorld& ui) {
         ui.Box("Main", nullptr, {0, 0}, {100, 100});
         SceneObject& overlay = ui.world.CreateObject("Overlay");
         // Below the main canvas at first, though it was made later: the sorting order decides
         // between canvases.
         overlay.AddComponent<engine::Canvas>().SetSortingOrder(-1);
         overlay.AddComponent<engine::CanvasScaler>();
         ui.Box("Popup", &overlay, {0, 0}, {100, 100});
     },
     [](UiWorld& ui) { Find(ui, "Overlay").GetComponent<engine::Canvas>()->SetSortingOrder(1); },
     "Main", "Popup"},
    {"TheWindowShrinks",
     // At half the size the canvas's lower right corner comes under the pointer.
     [](UiWorld& ui) {
         // The pointer stays at pixel (375, 667), which becomes the new lower right corner. The
         // box then covers about 357 to 377 across and 648 to 668 down.
         ui.Box("Corner", nullptr, {360, -650}, {40, 40});
     },
     [](UiWorld& ui) {
         // No object is touched here, so the kept test has to notice the new output size by
         // itself.
         ui.device.SetOutputSize({375, 667});
     },
     "", "Corner"},
};

class StillPointer : public testing::TestWithParam<StillPointerCase> {};

TEST_P(StillPointer, AKeptHitTestAnswersAsAFreshWalk) {
    const StillPointerCase& c = GetParam();
    UiWorld ui;
    c.setUp(ui);
    UiHitTest kept;
    const Vec2 pointer = Px(0, 0);
    // This first ask fills the kept test. Without it the ask after the change would be a fresh
    // walk too and prove nothing.
    EXPECT_EQ(NameOf(kept.At(ui.world, pointer)), c.before);
    // The fresh walk is held against the table as well, so a mistake shared by both ways cannot
    // pass as agreement.
    EXPECT_EQ(NameOf(engine::RaycastUi(ui.world, pointer)), c.before);
    c.change(ui);
    EXPECT_EQ(NameOf(engine::RaycastUi(ui.world, pointer)), c.after);
    EXPECT_EQ(NameOf(kept.At(ui.world, pointer)), c.after);
}

INSTANTIATE_TEST_SUITE_P(UiHitTest, StillPointer, testing::ValuesIn(kStillPointerCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Moves, resizes and turns leave the tree as it was: asked again, the kept test places the
// elements anew without walking the tree; a change of the make-up walks it once.
TEST(UiHitTest, WalksTheTreeOnlyWhenItsMakeUpChanged) {
    UiWorld ui;
    SceneObject& panel = ui.Element("Panel", nullptr, {0, 0}, {400, 400});
    SceneObject& button = ui.Box("Button", &panel, {0, 0}, {100, 100});
    UiHitTest kept;
    EXPECT_EQ(NameOf(kept.At(ui.world, Px(0, 0))), "Button");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(NameOf(kept.At(ui.world, Px(static_cast<float>(i), 0))), "Button");
    // The button moves with its panel and shrinks to 295 to 305, so the old place must be empty
    // and the new one hit.
    panel.SetLocalPosition({300, 0, 0});
    button.GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    EXPECT_EQ(NameOf(kept.At(ui.world, Px(0, 0))), "");
    EXPECT_EQ(NameOf(kept.At(ui.world, Px(300, 0))), "Button");
    // Eight asks so far, with a move and a resize among them, on a single walk.
    EXPECT_EQ(kept.walks(), 1);
    // Hiding changes which elements can be hit at all, so it costs one more walk.
    button.SetActive(false);
    EXPECT_EQ(NameOf(kept.At(ui.world, Px(300, 0))), "");
    EXPECT_EQ(kept.walks(), 2);
    ui.Step(3);  // frames in which nothing changes
    EXPECT_EQ(NameOf(kept.At(ui.world, Px(300, 0))), "");
    EXPECT_EQ(kept.walks(), 2);
}

// Whatever the public calls do to a small UI, in any order, the kept test answers as a fresh
// walk at every point asked.
TEST(UiHitTest, AgreesWithAFreshWalkThroughRandomChanges) {
    UiWorld ui;
    // Plain pointers are enough: no round destroys an object, so they stay valid throughout.
    std::vector<SceneObject*> elements;
    elements.push_back(&ui.Element("Panel", nullptr, {0, 0}, {300, 300}));
    elements.push_back(&ui.Box("A", elements[0], {-50, 0}, {120, 120}));
    elements.push_back(&ui.Box("B", elements[0], {50, 40}, {120, 120}));
    // C is a child of B, which makes three levels: a change to Panel or B has to reach it.
    elements.push_back(&ui.Box("C", elements[2], {20, 0}, {60, 200}));
    elements.push_back(&ui.Element("Side", nullptr, {-200, -200}, {200, 200}));
    elements.push_back(&ui.Box("D", elements[4], {0, 0}, {150, 80}));
    // The fixed seed lets a failing round be repeated.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto some = [&](float range) {
        return std::uniform_real_distribution<float>(-range, range)(random);
    };
    UiHitTest kept;
    int made = 0;
    for (int round = 0; round < 600; ++round) {
        SceneObject& o =
            *elements[static_cast<std::size_t>(pick(static_cast<int>(elements.size())))];
        // Panel and Side carry no image, so the cases below test for null before they use it.
        auto* rt = o.GetComponent<RectTransform>();
        auto* image = o.GetComponent<Image>();
        switch (pick(12)) {
            case 0:
                o.SetActive(!o.activeSelf());
                break;
            case 1:
                o.SetLocalPosition({some(200), some(200), 0});
                break;
            case 2:
                // Scales from 0.1 to 1.9: neither zero nor mirrored.
                o.SetLocalScale({1 + some(0.9f), 1 + some(0.9f), 1});
                break;
            case 3:
                o.SetLocalEulerAngles({0, 0, some(180)});
                break;
            case 4:
                if (rt)
                    rt->SetSizeDelta({100 + some(90), 100 + some(90)});
                break;
            case 5:
                if (image)
                    image->SetRaycastTarget(!image->raycastTarget());
                break;
            case 6:
                if (image)
                    image->SetEnabled(!image->enabled());
                break;
            case 7:
                o.SetSiblingIndex(pick(3));
                break;
            case 8: {
                // A new parent among the others, never one of its own children.
                SceneObject& to =
                    *elements[static_cast<std::size_t>(pick(static_cast<int>(elements.size())))];
                // Excluding the object itself and everything below it keeps the tree free of
                // loops.
                if (&to != &o && !to.IsChildOf(o))
                    o.SetParent(&to);
                break;
            }
            case 9:
                // The lower x anchor falls in 0 to 1 and the upper in 0.5 to 1.5, so they can
                // cross, as with 0.9 and 0.6.
                if (rt)
                    rt->SetAnchors({0.5f + some(0.5f), 0.5f}, {0.5f + some(0.5f) + 0.5f, 1});
                break;
            case 10:
                if (!o.GetComponent<engine::RectMask>() && pick(3) == 0)
                    o.AddComponent<engine::RectMask>();
                break;
            case 11:
                // At most eight boxes are added, with distinct names, so a mismatch tells them
                // apart. The vector may grow while o is in use, because o refers to the object and
                // not to the vector's slot.
                if (made < 8) {
                    elements.push_back(&ui.Box("New" + std::to_string(made++), &o,
                                               {some(100), some(100)}, {80, 80}));
                }
                break;
        }
        // About four rounds in five ask with no step in between, so the kept test cannot rely on a
        // frame passing to see a change.
        if (pick(5) == 0)
            ui.Step();
        // Six points a round make 3600 asks in all, against which the walks are counted at the
        // end.
        for (int k = 0; k < 6; ++k) {
            const Vec2 p = Px(some(300), some(300));
            ASSERT_EQ(NameOf(kept.At(ui.world, p)), NameOf(engine::RaycastUi(ui.world, p)))
                << "round " << round << " at " << p.x << ", " << p.y;
        }
    }
    // Moves and sizes are most of the changes: the tree was walked for far fewer asks.
    EXPECT_LT(kept.walks(), 600);
}

// Through the event system: a finger held still over the place where a button appears, or
// from which one goes, reads it at once.
TEST(UiHitTest, AFingerHeldStillSeesAButtonComeAndGo) {
    UiWorld ui;
    SceneObject& button = ui.Box("Button", nullptr, {300, 0}, {100, 100});
    // There is no release and no further pointer event: from here on only the button changes, and
    // each step has to look again under the same finger.
    ui.Down(Px(0, 0));
    ui.Step();
    EXPECT_FALSE(ui.eventSystem->IsPointerOverGameObject(0));
    button.SetLocalPosition({0, 0, 0});
    ui.Step();
    EXPECT_TRUE(ui.eventSystem->IsPointerOverGameObject(0));
    button.SetActive(false);
    ui.Step();
    EXPECT_FALSE(ui.eventSystem->IsPointerOverGameObject(0));
}

}  // namespace
