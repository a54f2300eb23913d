#include "content/sketchbook_templates.h"

#include <string>

#include "content/screen_view_template.h"
#include "content/ui_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/page_conf.h"
#include "ui/sketchbook_cell.h"
#include "ui/sketchbook_dialog.h"

namespace content {
namespace {

using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kCellSize{146, 196};
constexpr int kColumns = 4;
// The frame's picture is drawn at this scale, so its rim stays thin on a small frame.
constexpr float kFrameArtScale = 0.55f;

// Where the parts of a frame go, from the frame's centre; the grid's frames and the large
// page differ only in these.
struct FrameLayout {
    Vec2 size;
    float artSide;
    float artY;
    float nameY;
    Vec2 nameSize;
    int nameFont;
    float starSide;
    float starStep;
    float starsY;
    float inkWidth;
    float frameScale;
};

constexpr FrameLayout kCellLayout{.size = kCellSize,
                                  .artSide = 120,
                                  .artY = 26,
                                  .nameY = -52,
                                  .nameSize = {kCellSize.x - 16, 28},
                                  .nameFont = 20,
                                  .starSide = 24,
                                  .starStep = 27,
                                  .starsY = -78,
                                  .inkWidth = 3.5f,
                                  .frameScale = kFrameArtScale};

constexpr FrameLayout kPageLayout{.size = {560, 700},
                                  .artSide = 500,
                                  .artY = 80,
                                  .nameY = -196,
                                  .nameSize = {520, 56},
                                  .nameFont = 40,
                                  .starSide = 56,
                                  .starStep = 68,
                                  .starsY = -246,
                                  .inkWidth = 6,
                                  .frameScale = 1};

SketchbookCell& BuildFrame(engine::SceneObject& root, const FrameLayout& l) {
    SketchbookCell& cell = root.AddComponent<SketchbookCell>();
    cell.inkWidth = l.inkWidth;
    engine::SceneObject& frame = Child(root, "Frame");
    Rect(frame, kCentre, {0, 0}, {l.size.x / l.frameScale, l.size.y / l.frameScale});
    frame.SetLocalScale({l.frameScale, l.frameScale, 1});
    cell.frame = &Picture(frame, "UI/panel");

    engine::SceneObject& picture = Child(root, "Picture");
    Rect(picture, kCentre, {0, l.artY}, {l.artSide, l.artSide});
    engine::Image& faint = picture.AddComponent<engine::Image>();
    faint.SetPreserveAspect(true);
    faint.SetRaycastTarget(false);
    cell.picture = &faint;
    engine::SceneObject& drawing = Child(root, "Drawing");
    Rect(drawing, kCentre, {0, l.artY}, {l.artSide, l.artSide});
    engine::MeshGraphic& ink = drawing.AddComponent<engine::MeshGraphic>();
    ink.SetRaycastTarget(false);
    cell.drawing = &ink;

    engine::SceneObject& name = Child(root, "Name");
    Rect(name, kCentre, {0, l.nameY}, l.nameSize);
    cell.name = &Label(name, "", l.nameFont, engine::Color::Hex(kInk));
    for (std::size_t k = 0; k < cell.stars.size(); ++k) {
        engine::SceneObject& star = Child(root, "Star" + std::to_string(k));
        const float x = (static_cast<float>(k) - 1) * l.starStep;
        Rect(star, kCentre, {x, l.starsY}, {l.starSide, l.starSide});
        engine::Image& image = Picture(star, "UI/star_empty");
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        cell.stars[k] = &image;
    }
    return cell;
}

void BuildCell(engine::SceneObject& root) {
    Rect(root, {0, 1}, {0, 0}, kCellSize);
    BuildFrame(root, kCellLayout);
    // The whole frame is the button; a drag on it still scrolls the grid.
    GButton& button = root.AddComponent<GButton>();
    button.clickDownScale = {1.05f, 1.05f, 1};
    button.SetTargetGraphic(root.Find("Frame")->GetComponent<engine::Image>());
}

// The scrolling grid: a finger dragged anywhere on it (frames included) moves the list.
engine::SceneObject& Grid(engine::SceneObject& panel) {
    return ScrollingGrid(panel, {.insetLow = {30, 30},
                                 .insetHigh = {-30, -150},
                                 .cellSize = kCellSize,
                                 .columns = kColumns});
}

template <class T>
void CloseCross(engine::SceneObject& panel, T& dialog) {
    GButton& cross = PictureButton(panel, "BtnClose", "UI/btn_close", {1, 1}, {-44, -46}, {72, 79});
    BindClick(cross, dialog, &T::OnBtnClose);
}

void BuildSketchbookDialog(engine::SceneObject& root) {
    Fill(root);
    SketchbookDialog& dialog = root.AddComponent<SketchbookDialog>();
    engine::SceneObject& panel = TitledPanel(
        root, "Sketchbook", {.at = {0, -30}, .size = {700, 1150}, .ribbonY = 6, .titleSize = 48});
    // A star, and the count beside it.
    engine::SceneObject& star = Child(panel, "Star");
    Rect(star, {0.5f, 1}, {-230, -100}, {44, 44});
    Picture(star, "UI/star_full").SetRaycastTarget(false);
    engine::SceneObject& count = Child(panel, "StarCount");
    Rect(count, {0.5f, 1}, {46, -100}, {480, 44});
    engine::Text& text = Label(count, "", 30, engine::Color::Hex(kInk));
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    dialog.starCount = &text;
    engine::SceneObject& hint = Child(panel, "Hint");
    Rect(hint, {0.5f, 1}, {0, -136}, {600, 30});
    Label(hint, "SketchbookHint", 20, engine::Color::Hex(kInk, 0.75f));
    dialog.hint = &hint;
    dialog.cellTemplate = kSketchbookCell;
    dialog.grid = &Grid(panel);
    CloseCross(panel, dialog);
}

void BuildSketchbookPageDialog(engine::SceneObject& root) {
    Fill(root);
    SketchbookPageDialog& dialog = root.AddComponent<SketchbookPageDialog>();
    // The book's width and top edge, so that the page's title and cross cover the book's.
    engine::SceneObject& panel = TitledPanel(
        root, "Sketchbook", {.at = {0, 95}, .size = {700, 900}, .ribbonY = 6, .titleSize = 48});
    engine::SceneObject& page = Child(panel, "Page");
    Rect(page, kCentre, {0, -30}, kPageLayout.size);
    dialog.page = &BuildFrame(page, kPageLayout);
    engine::SceneObject& level = Child(page, "Level");
    // Above the frame's inner border line.
    Rect(level, kCentre, {0, -294}, {500, 36});
    dialog.level = &Label(level, "", 26, engine::Color::Hex(kInk, 0.8f));
    CloseCross(panel, dialog);
}

}  // namespace

void RegisterSketchbookTemplates(engine::World& world) {
    world.RegisterTemplate(kSketchbookCell, BuildCell);
    world.RegisterTemplate(PageConf::SketchbookDialog, BuildSketchbookDialog);
    world.RegisterTemplate(PageConf::SketchbookPageDialog, BuildSketchbookPageDialog);
}

}  // namespace content
