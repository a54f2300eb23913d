/*
 * Registers one builder function under each template path; a builder receives a root object and
 * hangs rects, pictures and labels on it with the ui_builder helpers. Positions and sizes are
 * written in canvas units, with children laid out relative to their parent. The builders also wire
 * together the components they add, such as the loading view and its bar.
 */
#include "content/ui_templates.h"

#include "content/ui_builder.h"
#include "engine/ui/scrollbar.h"
#include "framework/load_view.h"
#include "game/game_manager.h"

namespace content {
namespace {

using engine::Vec2;

void BuildLoadView(engine::SceneObject& root) {
    Fill(root);
    Picture(root, "UI/env_0");

    engine::SceneObject& title = Child(root, "Title");
    Rect(title, {0.5f, 0.5f}, {0, 330}, {700, 160});
    engine::Text& name = Label(title, "", 120, engine::Color::Hex(0x2B4C7E));
    name.SetText("inkbrawl");

    engine::SceneObject& hero = Child(root, "Hero");
    Rect(hero, {0.5f, 0.5f}, {0, 20}, {360, 360});
    Picture(hero, "Creature/Icon/Pig").SetPreserveAspect(true);

    engine::SceneObject& frame = Child(root, "Bar");
    Rect(frame, {0.5f, 0}, {0, 260}, {560, 70});
    Picture(frame, "UI/loading_frame");
    engine::SceneObject& area = Child(frame, "Fill Area");
    // Leaves the frame's border visible: 9 units off each side turns the 560 x 70 frame into a 542
    // x 52 area for the fill.
    Fill(area).Stretch({9, 9}, {-9, -9});
    engine::SceneObject& fill = Child(area, "Fill");
    Fill(fill);
    Picture(fill, "UI/loading_fill");
    auto& bar = frame.AddComponent<engine::Scrollbar>();
    bar.SetHandleRect(fill.GetComponent<engine::RectTransform>());
    bar.SetInteractable(false);
    bar.SetSize(0);

    engine::SceneObject& caption = Child(root, "Loading");
    Rect(caption, {0.5f, 0}, {0, 180}, {560, 60});
    Label(caption, "Loading", 36, engine::Color::Hex(0x2B4C7E));

    auto& loading = root.AddComponent<LoadView>();
    loading.bar = &bar;
    loading.prepareLevel = [] {
        if (GameManager::I)
            GameManager::I->InitLevel();
    };
}

void BuildDialogBg(engine::SceneObject& root) {
    Fill(root);
    // Dims what lies below and takes its pointers.
    Picture(root, "UI/dim").SetColor(engine::Color{0, 0, 0, 0.55f});
}

void BuildToast(engine::SceneObject& root) {
    Rect(root, {0.5f, 0.5f}, {0, 0}, {300, 60});
    // The toast's size is its text's; the pill reaches past both ends by its rounded caps, so
    // that the first and last letters sit on the flat part.
    engine::SceneObject& plate = Child(root, "Plate");
    // At the 300 x 60 set above, the plate is 344 wide: 22 more at each end, with the height
    // unchanged.
    Fill(plate).Stretch({-22, 0}, {22, 0});
    Picture(plate, "UI/panel_toast").SetRaycastTarget(false);
    engine::SceneObject& label = Child(root, "Text");
    Fill(label).Stretch({5, 5}, {-5, -5});
    engine::Text& text = Label(label, "", 32);
    text.SetHorizontalOverflow(engine::HorizontalWrap::Wrap);
}

}  // namespace

void RegisterUiTemplates(engine::World& world) {
    world.RegisterTemplate(kLoadView, BuildLoadView);
    world.RegisterTemplate(kDialogBg, BuildDialogBg);
    world.RegisterTemplate(kToast, BuildToast);
}

}  // namespace content
