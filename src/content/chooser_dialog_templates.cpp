/*
 * Builds the object trees of the two creature lists and the environment dialog and registers them
 * as templates. Each builder adds the dialog component first, then lays out the controls, stores
 * handles to them in the dialog's fields and binds their events to its methods. Handlers receive
 * no values, so a dialog has to read the controls through those handles. The environment panel is
 * a stack of numbered rows measured from its top, and its chips carry the same object names as the
 * battle stage's variants and screens.
 */
#include "content/chooser_dialog_templates.h"

#include <cstdint>
#include <string>
#include <vector>

#include "content/screen_view_template.h"
#include "content/ui_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui_event.h"
#include "framework/page_conf.h"
#include "ui/env_dialog.h"
#include "ui/select_dialog.h"
#include "ui/select_my_dialog.h"

namespace content {
namespace {

using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kRight{1, 0.5f};

// Binds any control's change to a method of a component; the binding lapses with it.
template <class T, class... Args>
void BindChange(engine::UiEvent<Args...>& event, T& target, void (T::*method)()) {
    // The listener holds a handle, so a change arriving after the component is gone does nothing.
    // The event's arguments are dropped: the method has to read the new value from the control
    // itself.
    engine::Handle<T> handle(&target);
    event.AddListener([handle, method](Args...) {
        if (T* t = handle.Get())
            (t->*method)();
    });
}

// Gives the dialogs' labels their shared ink colour; centred unless told otherwise.
engine::Text& InkLabel(engine::SceneObject& o, const std::string& term, int fontSize,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text& text = Label(o, term, fontSize, engine::Color::Hex(kInk));
    text.SetAlignment(alignment);
    return text;
}

// The close cross in the panel's upper right corner, bound to the dialog base's Close.
template <class T>
void CloseCross(engine::SceneObject& panel, T& dialog, void (T::*close)()) {
    // Anchored to the panel's corner and set inwards, so it keeps its place whatever the panel's
    // size.
    GButton& cross = PictureButton(panel, "BtnClose", "UI/btn_close", {1, 1}, {-44, -46}, {72, 79});
    BindClick(cross, dialog, close);
}

// ---- creature lists ----

constexpr Vec2 kCardSize{142, 172};
// Four cards of 142 take 568 of the 640 that the grid's side insets leave in a 700 wide panel.
constexpr int kColumns = 4;

// The card's picture is drawn at this scale, so its frame stays thin on a small card.
constexpr float kCardArtScale = 0.55f;

// Template of one card. Siblings draw in the order they are made: the card with its gold mark
// first, then the icon and the name over it.
void BuildCreatureToggle(engine::SceneObject& root) {
    Rect(root, {0, 1}, {0, 0}, kCardSize);
    auto& toggle = root.AddComponent<engine::Toggle>();
    engine::SceneObject& card = Child(root, "Card");
    // Dividing by the scale cancels it out: 142 / 0.55 is about 258, which drawn at 0.55 is 142
    // again. Only the frame's thickness shrinks.
    Rect(card, kCentre, {0, 0}, {kCardSize.x / kCardArtScale, kCardSize.y / kCardArtScale});
    card.SetLocalScale({kCardArtScale, kCardArtScale, 1});
    toggle.SetTargetGraphic(&Picture(card, "UI/panel"));
    // The chosen card turns gold beneath the icon and the name.
    engine::SceneObject& mark = Child(card, "Mark");
    Fill(mark);
    engine::Image& gold = Picture(mark, "UI/panel");
    gold.SetColor(engine::Color::Hex(kGold));
    // The mark and the icon let touches through, so a press reaches the card picture, which is the
    // toggle's target.
    gold.SetRaycastTarget(false);
    toggle.SetGraphic(&gold);
    engine::SceneObject& icon = Child(root, "Image");
    Rect(icon, kCentre, {0, 14}, {104, 104});
    // The dialog puts the creature's picture here.
    engine::Image& picture = icon.AddComponent<engine::Image>();
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    engine::SceneObject& name = Child(root, "Name");
    Rect(name, {0.5f, 0}, {0, 30}, {kCardSize.x - 24, 30});
    InkLabel(name, "", 20);
}

// A panel filling most of the screen, with its title ribbon over the top edge.
engine::SceneObject& ListPanel(engine::SceneObject& root, const std::string& title) {
    return TitledPanel(root, title,
                       {.at = {0, -30}, .size = {700, 1150}, .ribbonY = 6, .titleSize = 48});
}

// The scrolling grid: a finger dragged anywhere on it (cards included) moves the list.
engine::SceneObject& CreatureGrid(engine::SceneObject& panel) {
    // The larger inset at the top, 96 against 30, keeps the cards clear of the title ribbon.
    engine::SceneObject& content = ScrollingGrid(panel, {.insetLow = {30, 30},
                                                         .insetHigh = {-30, -96},
                                                         .cellSize = kCardSize,
                                                         .columns = kColumns});
    // The group sits on the same object that the cards' parent handle points to, so the dialog
    // finds both in one place.
    content.AddComponent<engine::ToggleGroup>();
    return content;
}

// Dialog must derive from CreatureSelectDialog, which supplies OnBtnClose. The list starts without
// cards: the dialog gets the name of the card template and the object that holds the grid.
template <class Dialog>
void BuildCreatureDialog(engine::SceneObject& root, const std::string& title) {
    Fill(root);
    Dialog& dialog = root.AddComponent<Dialog>();
    engine::SceneObject& panel = ListPanel(root, title);
    dialog.toggleTemplate = kCreatureToggle;
    dialog.toggleGroup = &CreatureGrid(panel);
    // The base is named explicitly because the dialog argument and the method pointer would
    // otherwise give two different types for T, and the call would not compile.
    CloseCross<CreatureSelectDialog>(panel, dialog, &CreatureSelectDialog::OnBtnClose);
}

// ---- scenery ----

// The panel hangs from the top, so the arena below stays in sight while it is tuned.
constexpr float kEnvPanelTop = 30;
// Tall enough for seven rows: the last is centred at 112 + 6 * 68 = 520 and ends at 552, 32 above
// the panel's lower edge. An eighth row needs a taller panel.
constexpr Vec2 kEnvPanelSize{700, 584};
constexpr float kRowWidth = 640;
constexpr float kRowHeight = 64;
constexpr float kRowStep = 68;
constexpr float kFirstRowY = 112;  // centre of the first row below the panel's top
constexpr float kCaptionWidth = 150;
constexpr float kChip = 60;
constexpr float kChipGap = 8;

// Distance from the panel's top down to the row's centre: 112 for row 0, 180 for row 1. Row
// negates it, as y grows upwards.
float RowY(int row) {
    return kFirstRowY + static_cast<float>(row) * kRowStep;
}

// "None" is the first chip of a strip and wider than the numbered ones.
constexpr float kNoneChip = 84;

// Left edge of chip i in a strip of equal chips: 0, 68, 136. For i equal to the count, it is the
// strip's width plus one gap.
float ChipX(int i) {
    return static_cast<float>(i) * (kChip + kChipGap);
}

// Left edge when the wide "none" chip comes first; the others shift by the extra 24. Chip 1 starts
// at 24 + 68 = 92, one gap after the 84 of chip 0.
float VariantChipX(int i) {
    return i == 0 ? 0 : kNoneChip - kChip + ChipX(i);
}

// An empty caption adds no label, for rows that place their own. Positions inside a row are
// measured from its left edge to an element's centre, hence the half widths added throughout.
engine::SceneObject& Row(engine::SceneObject& panel, const std::string& name, int row,
                         const std::string& caption = "", float captionWidth = kCaptionWidth) {
    engine::SceneObject& o = Child(panel, name);
    Rect(o, {0.5f, 1}, {0, -RowY(row)}, {kRowWidth, kRowHeight});
    if (!caption.empty()) {
        engine::SceneObject& label = Child(o, "Caption");
        Rect(label, kLeft, {captionWidth / 2, 0}, {captionWidth, kRowHeight});
        InkLabel(label, caption, 24, engine::TextAnchor::MiddleLeft);
    }
    return o;
}

// A strip of chips starting after the row's caption.
engine::SceneObject& ChipStrip(engine::SceneObject& row, const std::string& name, float width) {
    engine::SceneObject& strip = Child(row, name);
    Rect(strip, kLeft, {kCaptionWidth + width / 2, 0}, {width, kChip});
    return strip;
}

// A square toggle, cream when off; `mark` is what shows while it is on.
engine::Toggle& Chip(engine::SceneObject& parent, const std::string& name, float x,
                     const std::string& mark, float width = kChip) {
    engine::SceneObject& o = Child(parent, name);
    Rect(o, kLeft, {x + width / 2, 0}, {width, kChip});
    engine::Image& box = Picture(o, "UI/checkbox");
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&box);
    engine::SceneObject& on = Child(o, "On");
    Fill(on);
    engine::Image& picture = Picture(on, mark);
    // The mark covers the whole chip; letting touches through leaves the box beneath to take them.
    picture.SetRaycastTarget(false);
    picture.SetPreserveAspect(true);
    toggle.SetGraphic(&picture);
    return toggle;
}

// A chip of one variant (or of none) that turns gold when chosen.
engine::Toggle& VariantChip(engine::SceneObject& strip, const std::string& name, int i,
                            const std::string& term, const std::string& text) {
    engine::Toggle& toggle =
        Chip(strip, name, VariantChipX(i), "UI/checkbox", i == 0 ? kNoneChip : kChip);
    // The mark is the same picture as the box, so tinting it makes the whole chip look gold while
    // it is on.
    toggle.graphic()->SetColor(engine::Color::Hex(kGold));
    engine::SceneObject& label = Child(toggle.gameObject(), "Label");
    Fill(label);
    engine::Text& t = InkLabel(label, term, 22);
    // Numbers have no term, so their text is set directly; "None" goes through its term.
    if (term.empty())
        t.SetText(text);
    return toggle;
}

// One holder of variants: "none" first, then its children by name, shown as 1, 2, ...
// The names follow the battle stage's variants.
struct VariantSet {
    // The name is used for the strip and, with "Row" added, for its line. The prefix and the count
    // must match the children the battle stage builds, or a chip would name a variant that isn't
    // there.
    const char* name;
    const char* caption;
    const char* prefix;
    int count;
    // Pointers to members let one builder serve all three sets: where to store the strip, and
    // which method to call on a change.
    engine::Handle<engine::SceneObject> EnvDialog::*panel;
    void (EnvDialog::*onChange)();
};
const VariantSet kVariantSets[] = {
    {"Group", "EnvGroup", "envgroup_", 6, &EnvDialog::group, &EnvDialog::OnChangeGroup},
    {"Env", "EnvSky", "env_", 2, &EnvDialog::env, &EnvDialog::OnChangeEnv},
    {"Leitai", "Arena", "arena_", 3, &EnvDialog::leitai, &EnvDialog::OnChangeLeitai}};

void BuildVariantRow(engine::SceneObject& panel, EnvDialog& dialog, const VariantSet& set,
                     int row) {
    engine::SceneObject& line = Row(panel, std::string(set.name) + "Row", row, set.caption);
    // The position after the last chip, less its gap, is the strip's width. For three arenas that
    // is 296 - 8 = 288, the same as 84 + 3 * 60 + 3 * 8.
    engine::SceneObject& strip = ChipStrip(line, set.name, VariantChipX(set.count + 1) - kChipGap);
    auto& group = strip.AddComponent<engine::ToggleGroup>();
    // Runs to count inclusive because chip 0 is "none". Labels count from 1 but names from 0, so
    // the chip shown as 1 in the sky row is named env_0.
    for (int i = 0; i <= set.count; ++i) {
        engine::Toggle& chip = i == 0 ? VariantChip(strip, EnvDialog::kNone, 0, "None", "")
                                      : VariantChip(strip, set.prefix + std::to_string(i - 1), i,
                                                    "", std::to_string(i));
        // The group ties the row's chips together, so that choosing one turns off the one chosen
        // before.
        chip.SetGroup(&group);
        BindChange(chip.onValueChanged, dialog, set.onChange);
    }
    dialog.*set.panel = &strip;
}

// The flat screens behind the fight as colour swatches, and their light.
void BuildScreenRow(engine::SceneObject& panel, EnvDialog& dialog, int row) {
    // Names and colours repeat those of the screens in the battle stage; change both together, or
    // a swatch no longer shows the colour of its screen.
    const std::pair<const char*, std::uint32_t> kScreens[] = {
        {"ScreenGreen", 0x00B140}, {"ScreenBlue", 0x0047BB}, {"ScreenWhite", 0xF4F4F4}};
    engine::SceneObject& line = Row(panel, "ScreenRow", row, "Screen");
    // Unlike the variant rows, this strip has no "none" chip and is given no ToggleGroup here.
    engine::SceneObject& strip = ChipStrip(line, "Screens", ChipX(3) - kChipGap);
    int i = 0;
    for (const auto& [name, rgb] : kScreens) {
        engine::Toggle& chip = Chip(strip, name, ChipX(i++), "UI/check");
        engine::SceneObject& swatch = Child(chip.gameObject(), "Swatch");
        // The inset of 12 on each side leaves the chip's frame visible around the colour.
        Fill(swatch).Stretch({12, 12}, {-12, -12});
        engine::Image& colour = swatch.AddComponent<engine::Image>();
        colour.SetColor(engine::Color::Hex(rgb));
        colour.SetRaycastTarget(false);
        // The check lies over the swatch.
        chip.graphic()->gameObject().SetSiblingIndex(1);
        BindChange(chip.onValueChanged, dialog, &EnvDialog::OnChangeEnvScreen);
    }
    dialog.envScreen = &strip;
    // Measured from the row's left edge, as the light's chip is a child of the row and not of the
    // strip: 150 + 204 + 24 = 378. That keeps it out of the strip the dialog holds for the
    // screens.
    const float lightX = kCaptionWidth + ChipX(3) + 24;
    engine::Toggle& light = Chip(line, "Light", lightX, "UI/check");
    BindChange(light.onValueChanged, dialog, &EnvDialog::OnChangeEnvScreenLight);
    dialog.envScreenLight = &light;
    engine::SceneObject& caption = Child(line, "LightCaption");
    Rect(caption, kLeft, {lightX + kChip + 70, 0}, {130, kRowHeight});
    InkLabel(caption, "Light", 24, engine::TextAnchor::MiddleLeft);
}

// An on/off switch; both switches start on, as the game state's flags do.
engine::Toggle& Switch(engine::SceneObject& row, const std::string& name, float x) {
    engine::SceneObject& o = Child(row, name);
    Rect(o, kLeft, {x + 55, 0}, {110, 62});
    engine::Image& off = Picture(o, "UI/toggle_off");
    auto& toggle = o.AddComponent<engine::Toggle>();
    // The off picture stays in place and takes the touches; the on picture is laid over it while
    // the switch is on.
    toggle.SetTargetGraphic(&off);
    engine::SceneObject& on = Child(o, "On");
    Fill(on);
    engine::Image& picture = Picture(on, "UI/toggle_on");
    picture.SetRaycastTarget(false);
    toggle.SetGraphic(&picture);
    // Sets the starting state without raising onValueChanged, so building the dialog doesn't count
    // as a change by the user.
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

void BuildSwitchRow(engine::SceneObject& panel, EnvDialog& dialog, int row) {
    engine::SceneObject& line = Row(panel, "SwitchRow", row);
    constexpr float kCaption = 190;
    // Each switch gets half the row: the second caption starts at 320 and its switch fills 510 to
    // 620 of the 640.
    const float half = kRowWidth / 2;
    struct Entry {
        // Serves both as the switch's object name and as its caption's term.
        const char* name;
        engine::Handle<engine::Toggle> EnvDialog::*toggle;
        void (EnvDialog::*onChange)();
    };
    const Entry entries[] = {{"ShowIcon", &EnvDialog::meshIcon, &EnvDialog::OnChangeMeshIcon},
                             {"ButtonLayout", &EnvDialog::button, &EnvDialog::OnChangeButton}};
    float x = 0;
    for (const Entry& e : entries) {
        engine::SceneObject& caption = Child(line, std::string(e.name) + "Caption");
        Rect(caption, kLeft, {x + kCaption / 2, 0}, {kCaption, kRowHeight});
        InkLabel(caption, e.name, 24, engine::TextAnchor::MiddleLeft);
        engine::Toggle& toggle = Switch(line, e.name, x + kCaption);
        BindChange(toggle.onValueChanged, dialog, e.onChange);
        dialog.*e.toggle = &toggle;
        x += half;
    }
}

// A slider of a rate from 0 to 2 (1 in the middle) with its value beside it.
void BuildRateRow(engine::SceneObject& panel, EnvDialog& dialog, int row, const std::string& name,
                  const std::string& caption, engine::Handle<engine::Slider> EnvDialog::*slider,
                  engine::Handle<engine::Text> EnvDialog::*value) {
    // The track runs from 210 to 540 and the value, anchored on the right, from 560 to 640, so a
    // wider caption would push the track into the number.
    constexpr float kCaption = 210;
    constexpr Vec2 kTrack{330, 44};
    engine::SceneObject& line = Row(panel, name + "Row", row, caption, kCaption);
    engine::SceneObject& track = Child(line, name);
    Rect(track, kLeft, {kCaption + kTrack.x / 2, 0}, kTrack);
    Picture(track, "UI/loading_frame");
    engine::SceneObject& fillArea = Child(track, "Fill Area");
    Fill(fillArea).Stretch({7, 7}, {-7, -7});
    engine::SceneObject& fill = Child(fillArea, "Fill");
    Fill(fill);
    Picture(fill, "UI/loading_fill").SetRaycastTarget(false);
    engine::SceneObject& slideArea = Child(track, "Handle Slide Area");
    // The inset at both ends keeps the handle's travel shorter than the track.
    Fill(slideArea).Stretch({14, 0}, {-14, 0});
    engine::SceneObject& handle = Child(slideArea, "Handle");
    engine::RectTransform& handleRect = Fill(handle);
    handleRect.SetSizeDelta({48, 12});
    Picture(handle, "UI/checkbox");
    auto& control = track.AddComponent<engine::Slider>();
    control.SetFillRect(fill.GetComponent<engine::RectTransform>());
    control.SetHandleRect(&handleRect);
    control.SetRange(0, 2);
    // Bound after the range is set, so setting up the slider can't call into the dialog. Both rate
    // rows share OnChangeSlider, which isn't told which slider moved.
    BindChange(control.onValueChanged, dialog, &EnvDialog::OnChangeSlider);
    dialog.*slider = &control;
    engine::SceneObject& number = Child(line, name + "Value");
    Rect(number, kRight, {-40, 0}, {80, kRowHeight});
    // Left empty here; the dialog gets the handle to write the value.
    dialog.*value = &InkLabel(number, "", 26);
}

void BuildEnvDialog(engine::SceneObject& root) {
    Fill(root);
    EnvDialog& dialog = root.AddComponent<EnvDialog>();
    engine::SceneObject& panel = Child(root, "Panel");
    // Placed by its centre, so half the height is added to the top margin: 30 + 292 = 322 below
    // the screen's top edge.
    Rect(panel, kTop, {0, -(kEnvPanelTop + kEnvPanelSize.y / 2)}, kEnvPanelSize);
    Picture(panel, "UI/panel");
    engine::SceneObject& title = Child(panel, "Title");
    Rect(title, {0.5f, 1}, {0, -48}, {420, 56});
    InkLabel(title, "Environment", 36);
    CloseCross<BaseDialog>(panel, dialog, &BaseDialog::Close);
    // Counted up as the rows are built, so the order of these calls is the order on the panel, and
    // a row put in between moves the later ones down.
    int row = 0;
    for (const VariantSet& set : kVariantSets)
        BuildVariantRow(panel, dialog, set, row++);
    BuildScreenRow(panel, dialog, row++);
    BuildSwitchRow(panel, dialog, row++);
    BuildRateRow(panel, dialog, row++, "AtkSpaceSlider", "AttackInterval",
                 &EnvDialog::atkSpaceSlider, &EnvDialog::atkSpaceText);
    BuildRateRow(panel, dialog, row++, "MoveSpaceSlider", "MoveInterval",
                 &EnvDialog::moveSpaceSlider, &EnvDialog::moveSpaceText);
}

}  // namespace

void RegisterChooserDialogTemplates(engine::World& world) {
    // Registered under the same name that the creature dialogs receive as toggleTemplate; the two
    // must stay equal for the lists to find their cards.
    world.RegisterTemplate(kCreatureToggle, BuildCreatureToggle);
    world.RegisterTemplate(PageConf::SelectDialog, [](engine::SceneObject& root) {
        BuildCreatureDialog<SelectDialog>(root, "SelectEnemy");
    });
    world.RegisterTemplate(PageConf::SelectMyDialog, [](engine::SceneObject& root) {
        BuildCreatureDialog<SelectMyDialog>(root, "SelectMine");
    });
    world.RegisterTemplate(PageConf::EnvDialog, BuildEnvDialog);
}

}  // namespace content
