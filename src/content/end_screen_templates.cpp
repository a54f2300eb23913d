/*
 * Builds the object trees of the screens that follow a fight: a bare end view, a win dialog and a
 * fail dialog. The two dialog builders first put the dialog component on the root, then build a
 * titled panel whose buttons call that component's methods. The win dialog is split over three
 * helpers, which also store the needle, buttons and reward texts in the component's fields, so it
 * must exist before they run.
 */
#include "content/end_screen_templates.h"

#include "content/screen_view_template.h"
#include "content/ui_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/end_view.h"
#include "ui/fail_dialog.h"
#include "ui/win_dialog.h"

namespace content {
namespace {

using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};

// The dial's picture is 600 x 340 with the needle's pivot at (300, 310); the needle's is
// 60 x 268 with its pivot at (30, 236).
constexpr float kDialScale = 0.92f;

// Picture coordinates count down from the top while anchors and pivots count up from the bottom,
// hence the 1 - y / height. The needle's anchor is at 1 - 310 / 340, about 0.088 of the dial's
// height, and its pivot at 1 - 236 / 268, about 0.119 of its own.
void BuildDial(engine::SceneObject& panel, WinDialog& dialog) {
    engine::SceneObject& dial = Child(panel, "Dial");
    Rect(dial, kCentre, {0, 100}, {600 * kDialScale, 340 * kDialScale});
    Picture(dial, "UI/dial").SetRaycastTarget(false);
    engine::SceneObject& needle = Child(dial, "Needle");
    engine::RectTransform& rect =
        Rect(needle, {0.5f, 1 - 310.0f / 340}, {0, 0}, {60 * kDialScale, 268 * kDialScale});
    rect.SetPivot({0.5f, 1 - 236.0f / 268});
    // With no offset from the anchor the two pivot points coincide, so the needle turns about the
    // dial's hub.
    rect.SetAnchoredPosition({0, 0});
    Picture(needle, "UI/needle").SetRaycastTarget(false);
    dialog.needle = &needle;
}

void BuildGetButton(engine::SceneObject& panel, WinDialog& dialog) {
    // btn_get is 360 x 140 with its label in x 130..346, y 14..114, right of the video icon.
    constexpr float kScale = 430.0f / 360;
    GButton& get = PictureButton(panel, "BtnGet", "UI/btn_get", kCentre, {0, -190},
                                 {360 * kScale, 140 * kScale});
    BindClick(get, dialog, &WinDialog::OnBtnGet);
    dialog.btnGet = &get.gameObject();
    // The plain green base has no video mark: the coin and label move over its place.
    dialog.plainGetSprite = "UI/btn_base_green";
    dialog.plainGetShift = 60;
    // At this scale the picture's label area runs from about -60 to 198 across, measured from the
    // button's centre. The coin takes -55 to 3 and the text 11 to 181, so both stay inside it.
    engine::SceneObject& coin = Child(get.gameObject(), "Coin");
    Rect(coin, kCentre, {-26, 8}, {58, 60});
    Picture(coin, "UI/icon_coin").SetRaycastTarget(false);
    engine::SceneObject& label = Child(get.gameObject(), "TxtEarnMult");
    Rect(label, kCentre, {96, 8}, {170, 96});
    dialog.txtEarnMult =
        &ShadowLabel(label, "", 58, engine::Color::White(), engine::TextAnchor::MiddleLeft);
    dialog.txtEarnMult->SetBestFit(true);
    dialog.txtEarnMult->SetBestFitMinSize(24);
}

void BuildCloseButton(engine::SceneObject& panel, WinDialog& dialog) {
    GButton& close =
        PictureButton(panel, "BtnClose", "UI/btn_base_yellow", kCentre, {0, -345}, {300, 100});
    // The picture is stretched to the full 300 x 100 instead of keeping its own proportions.
    close.gameObject().GetComponent<engine::Image>()->SetPreserveAspect(false);
    BindClick(close, dialog, &WinDialog::OnBtnClose);
    dialog.btnClose = &close.gameObject();
    engine::SceneObject& coin = Child(close.gameObject(), "Coin");
    Rect(coin, kCentre, {-52, 6}, {46, 48});
    Picture(coin, "UI/icon_coin").SetRaycastTarget(false);
    engine::SceneObject& label = Child(close.gameObject(), "TxtEarnOne");
    Rect(label, kCentre, {40, 6}, {120, 70});
    engine::Text& text = Label(label, "", 40, engine::Color::Hex(kInk));
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    text.SetText("+100");
    text.SetBestFit(true);
    text.SetBestFitMinSize(18);
    dialog.txtEarnOne = &text;
}

}  // namespace

void BuildEndView(engine::SceneObject& root) {
    Fill(root);
    root.AddComponent<EndView>();
}

void BuildWinDialog(engine::SceneObject& root) {
    Fill(root);
    WinDialog& dialog = root.AddComponent<WinDialog>();
    // Its own coin display, over the dimmed screen, where the coins fly to.
    BuildCoinShow(root, {278, kBarY});
    // Heights from the panel's centre: hint 290 to 370, dial about -56 to 256, video button about
    // -274 to -106, close button -395 to -295. Resizing one means checking its neighbours.
    engine::SceneObject& panel = TitledPanel(root, "Victory", {.size = {660, 900}});
    engine::SceneObject& hint = Child(panel, "Hint");
    Rect(hint, kCentre, {0, 330}, {560, 80});
    Label(hint, "StopNeedle", 30, engine::Color::Hex(kInk))
        .SetHorizontalOverflow(engine::HorizontalWrap::Wrap);
    BuildDial(panel, dialog);
    BuildGetButton(panel, dialog);
    BuildCloseButton(panel, dialog);
}

void BuildFailDialog(engine::SceneObject& root) {
    Fill(root);
    FailDialog& dialog = root.AddComponent<FailDialog>();
    engine::SceneObject& panel = TitledPanel(root, "Defeat", {.size = {620, 560}});
    engine::SceneObject& hint = Child(panel, "Hint");
    Rect(hint, kCentre, {0, 60}, {520, 160});
    engine::Text& text = Label(hint, "DefeatHint", 36, engine::Color::Hex(kInk));
    text.SetHorizontalOverflow(engine::HorizontalWrap::Wrap);
    GButton& close =
        PictureButton(panel, "BtnClose", "UI/btn_base_green", kCentre, {0, -150}, {340, 120});
    close.gameObject().GetComponent<engine::Image>()->SetPreserveAspect(false);
    BindClick(close, dialog, &FailDialog::OnBtnClose);
    engine::SceneObject& label = Child(close.gameObject(), "Label");
    // The larger bottom inset, 16 against 4, lifts the text's centre 6 units above the button's.
    Fill(label).Stretch({16, 16}, {-16, -4});
    ShadowLabel(label, "TryAgain", 44);
}

}  // namespace content
