#include "content/screen_view_template.h"

#include "content/ui_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/btn_click_audio.h"
#include "ui/coin_show.h"

namespace content {

void BuildCoinShow(engine::SceneObject& parent, engine::Vec2 at) {
    engine::SceneObject& pill = Child(parent, "CoinShow");
    Rect(pill, kTop, at, {176, 64});
    Picture(pill, "UI/panel_toast").SetRaycastTarget(false);
    engine::SceneObject& icon = Child(pill, "Icon");
    Rect(icon, {0, 0.5f}, {18, 2}, {62, 65});
    Picture(icon, "UI/icon_coin").SetRaycastTarget(false);
    engine::SceneObject& label = Child(pill, "Txt");
    Rect(label, {0.5f, 0.5f}, {28, 0}, {112, 56});
    engine::Text& text = Label(label, "", 32, engine::Color::Hex(kGold));
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    // Balances of eight digits shrink to fit the pill instead of wrapping out of it.
    text.SetHorizontalOverflow(engine::HorizontalWrap::Overflow);
    text.SetBestFit(true);
    text.SetBestFitMinSize(14);
    pill.AddComponent<CoinShow>();
}

engine::SceneObject& TitledPanel(engine::SceneObject& root, const std::string& title,
                                 const PanelLook& look) {
    engine::SceneObject& panel = Child(root, "Panel");
    Rect(panel, {0.5f, 0.5f}, look.at, look.size);
    Picture(panel, "UI/panel");
    engine::SceneObject& ribbon = Child(panel, "Title");
    Rect(ribbon, {0.5f, 1}, {0, look.ribbonY}, {look.ribbonWidth, 124});
    Picture(ribbon, "UI/panel_title").SetRaycastTarget(false);
    engine::SceneObject& label = Child(ribbon, "Label");
    Fill(label).Stretch({40, 18}, {-40, -6});
    ShadowLabel(label, title, look.titleSize);
    return panel;
}

GButton& PictureButton(engine::SceneObject& parent, const std::string& name,
                       const std::string& sprite, engine::Vec2 anchor, engine::Vec2 position,
                       engine::Vec2 size, bool clickSound) {
    engine::SceneObject& o = Child(parent, name);
    Rect(o, anchor, position, size);
    Picture(o, sprite).SetPreserveAspect(true);
    GButton& button = o.AddComponent<GButton>();
    // A gentler press than the default: these buttons sit close together.
    button.clickDownScale = {1.1f, 1.1f, 1.1f};
    if (clickSound)
        o.AddComponent<BtnClickAudio>();
    return button;
}

engine::Text& ShadowLabel(engine::SceneObject& o, const std::string& term, int fontSize,
                          engine::Color color, engine::TextAnchor alignment) {
    engine::SceneObject& shadow = Child(o, "Shadow");
    Fill(shadow).Stretch({0, -3}, {0, -3});
    Label(shadow, term, fontSize, engine::Color::Hex(kInk)).SetAlignment(alignment);
    engine::SceneObject& front = Child(o, "Text");
    Fill(front);
    engine::Text& text = Label(front, term, fontSize, color);
    text.SetAlignment(alignment);
    Outlined(text);
    return text;
}

engine::Text& Outlined(engine::Text& text) {
    // White on the coloured buttons reads only with a dark ring around each letter.
    text.SetOutline(engine::Color::Hex(kInk), 2.5f);
    return text;
}

}  // namespace content
