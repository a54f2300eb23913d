#include "content/settings_dialog_templates.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/screen_view_template.h"
#include "content/ui_builder.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "framework/page_conf.h"
#include "ui/languace_dialog.h"
#include "ui/set_dialog.h"

namespace content {
namespace {

using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};

// Binds a toggle's change to a method of a component; the binding lapses with the component.
template <class T>
void BindToggle(engine::Toggle& toggle, T& target, void (T::*method)()) {
    engine::Handle<T> handle(&target);
    toggle.onValueChanged.AddListener([handle, method](bool) {
        if (T* t = handle.Get())
            (t->*method)();
    });
}

constexpr Vec2 kSettingsPanel{620, 760};

// A panel with its title ribbon over the top edge and the close button on its corner.
template <class Dialog>
engine::SceneObject& DialogPanel(engine::SceneObject& root, Dialog& dialog, Vec2 size,
                                 const std::string& title) {
    engine::SceneObject& panel =
        TitledPanel(root, title, {.size = size, .ribbonWidth = 420, .titleSize = 50});
    GButton& close = PictureButton(panel, "BtnClose", "UI/btn_close", {1, 1}, {-22, -22}, {90, 99});
    BindClick(close, dialog, &Dialog::OnBtnClose);
    return panel;
}

// A switch: the "off" picture takes the pointer, the "on" picture covers it while on.
engine::Toggle& Switch(engine::SceneObject& row, const std::string& name) {
    engine::SceneObject& o = Child(row, name);
    Rect(o, {1, 0.5f}, {-95, 0}, {150, 84});
    engine::Image& off = Picture(o, "UI/toggle_off");
    engine::Toggle& toggle = o.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&off);
    engine::SceneObject& on = Child(o, "On");
    Fill(on);
    engine::Image& onPicture = Picture(on, "UI/toggle_on");
    onPicture.SetRaycastTarget(false);
    toggle.SetGraphic(&onPicture);
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

// A labelled button on a coloured base, its label with a shadow.
GButton& TextButton(engine::SceneObject& parent, const std::string& name, const std::string& base,
                    Vec2 position, Vec2 size, const std::string& term, int fontSize) {
    GButton& button = PictureButton(parent, name, base, kCentre, position, size);
    button.gameObject().GetComponent<engine::Image>()->SetPreserveAspect(false);
    engine::SceneObject& label = Child(button.gameObject(), "Label");
    Fill(label).Stretch({14, 14}, {-14, -2});
    ShadowLabel(label, term, fontSize);
    return button;
}

void BuildSwitches(engine::SceneObject& panel, SetDialog& dialog) {
    struct Row {
        const char* name;
        const char* term;
        engine::Handle<engine::Toggle> SetDialog::*field;
        void (SetDialog::*handler)();
    };
    const Row rows[] = {
        {"ToggleMusic", "Music", &SetDialog::toggleMusic, &SetDialog::OnToggleMusic},
        {"ToggleSound", "Sound", &SetDialog::toggleSound, &SetDialog::OnToggleSound},
        {"ToggleVibrate", "Vibration", &SetDialog::toggleVibrate, &SetDialog::OnToggleVibrate},
    };
    float y = 200;
    for (const Row& r : rows) {
        engine::SceneObject& row = Child(panel, std::string(r.term) + "Row");
        Rect(row, kCentre, {0, y}, {500, 96});
        engine::SceneObject& caption = Child(row, "Caption");
        Rect(caption, {0, 0.5f}, {150, 0}, {300, 80});
        Label(caption, r.term, 42, engine::Color::Hex(kInk))
            .SetAlignment(engine::TextAnchor::MiddleLeft);
        engine::Toggle& toggle = Switch(row, r.name);
        dialog.*r.field = &toggle;
        BindToggle(toggle, dialog, r.handler);
        y -= 104;
    }
}

// Whether the entry names an address ("https://...", "file:...") rather than a path: a
// scheme ends at a ':' that comes before any '/'.
bool IsAddress(const std::string& entry) {
    const std::size_t colon = entry.find(':');
    return colon != std::string::npos && colon < entry.find('/');
}

std::string PageEntry(const nlohmann::json& doc, const char* key, const std::string& file) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string() || it->get<std::string>().empty()) {
        engine::Log::Line(std::string("pages: no \"") + key + "\" address in " + file);
        return "";
    }
    const std::string entry = it->get<std::string>();
    return IsAddress(entry) ? entry : engine::Resources::PathOf(entry);
}

}  // namespace

PolicyPages ReadPolicyPages(const std::string& file) {
    std::ifstream in(file);
    nlohmann::json doc;
    try {
        if (in)
            doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        engine::Log::Line("pages: cannot read " + file + ": " + e.what());
        return {};
    }
    if (!doc.is_object()) {
        engine::Log::Line("pages: " + file + " is missing or not a JSON object");
        return {};
    }
    return {PageEntry(doc, "userAgreement", file), PageEntry(doc, "privacyPolicy", file)};
}

void BuildSetDialog(engine::SceneObject& root, const PolicyPages& pages) {
    Fill(root);
    SetDialog& dialog = root.AddComponent<SetDialog>();
    dialog.userAgreementUrl = pages.userAgreement;
    dialog.privacyPolicyUrl = pages.privacyPolicy;
    engine::SceneObject& panel = DialogPanel(root, dialog, kSettingsPanel, "Settings");
    BuildSwitches(panel, dialog);
    GButton& language =
        TextButton(panel, "BtnLanguace", "UI/btn_base_blue", {0, -115}, {440, 108}, "Language", 44);
    BindClick(language, dialog, &SetDialog::OnBtnLanguace);
    GButton& agreement = TextButton(panel, "BtnUserAgreement", "UI/btn_base_green", {-138, -250},
                                    {268, 96}, "UserAgreement", 28);
    BindClick(agreement, dialog, &SetDialog::OnBtnUserAgreement);
    GButton& privacy = TextButton(panel, "BtnPrivacyPolicy", "UI/btn_base_green", {138, -250},
                                  {268, 96}, "PrivacyPolicy", 28);
    BindClick(privacy, dialog, &SetDialog::OnBtnPrivacyPolicy);
}

void BuildLanguaceDialog(engine::SceneObject& root) {
    Fill(root);
    LanguaceDialog& dialog = root.AddComponent<LanguaceDialog>();
    dialog.toggleTemplate = kLanguageToggle;
    // Opened over the settings, it covers them whole: one title and one close button show.
    engine::SceneObject& panel = DialogPanel(root, dialog, kSettingsPanel, "Language");
    engine::SceneObject& group = Child(panel, "ToggleGroup");
    Rect(group, kCentre, {0, -22}, {420, 3 * 100 + 2 * 20});
    engine::GridLayout& grid = group.AddComponent<engine::GridLayout>();
    grid.SetColumns(1);
    grid.SetCellSize({420, 100});
    grid.SetSpacing({0, 20});
    grid.SetFitHeight(false);
    group.AddComponent<engine::ToggleGroup>();
    dialog.toggleGroup = &group;
}

void BuildLanguageToggle(engine::SceneObject& root) {
    Rect(root, kCentre, {0, 0}, {420, 100});
    engine::Image& base = Picture(root, "UI/btn_base_yellow");
    engine::Toggle& toggle = root.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&base);
    engine::SceneObject& box = Child(root, "Checkbox");
    Rect(box, {0, 0.5f}, {62, 4}, {64, 64});
    Picture(box, "UI/checkbox").SetRaycastTarget(false);
    engine::SceneObject& check = Child(box, "Check");
    Rect(check, kCentre, {6, 8}, {76, 76});
    engine::Image& mark = Picture(check, "UI/check");
    mark.SetRaycastTarget(false);
    toggle.SetGraphic(&mark);
    engine::SceneObject& label = Child(root, "Label");
    Fill(label).Stretch({110, 10}, {-24, 0});
    Label(label, "", 44, engine::Color::Hex(kInk)).SetAlignment(engine::TextAnchor::MiddleLeft);
    // The dialog shows each row once it has named and labelled it.
    root.SetActive(false);
}

void RegisterSettingsDialogs(engine::World& world) {
    const PolicyPages pages = ReadPolicyPages(engine::Resources::PathOf(kPagesConfig));
    world.RegisterTemplate(PageConf::SetDialog,
                           [pages](engine::SceneObject& root) { BuildSetDialog(root, pages); });
    world.RegisterTemplate(PageConf::LanguaceDialog, BuildLanguaceDialog);
    world.RegisterTemplate(kLanguageToggle, BuildLanguageToggle);
}

}  // namespace content
