#include "content/draw_view_template.h"

#include <memory>

#include "content/screen_view_template.h"
#include "content/ui_builder.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/btn_click_audio.h"
#include "ui/btn_upgrade_attack.h"
#include "ui/btn_upgrade_speed.h"
#include "ui/draw_view.h"
#include "ui/level_item.h"
#include "ui/level_show.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kBottom{0.5f, 0};
constexpr float kControlsY = 235;  // centre line of the upgrade and fight buttons
constexpr float kSmallRowY = 72;   // redraw and undo
constexpr float kSmallRowX = 205;  // redraw and undo, wide apart: the hand points between them
constexpr float kCaptionWidth = 120;
constexpr float kTestRowY = 440;  // the test switch's choose buttons, clear of the card
// The sketchbook's button: at the right end of the test row's height, clear of the test row
// (which ends 228 units right of the centre), the card above and the upgrade buttons below.
constexpr engine::Vec2 kSketchbookAt{285, kTestRowY + 14};

struct SmallButton {
    const char* name;
    const char* sprite;
    const char* term;
    float centreX;
};

// A number on one line that shrinks to fit its art (down to minSize) as it grows.
engine::Text& FittedNumber(engine::Text& text, int minSize) {
    text.SetHorizontalOverflow(engine::HorizontalWrap::Overflow);
    text.SetBestFit(true);
    text.SetBestFitMinSize(minSize);
    return text;
}

// The fight button breathes, so the eye finds it as soon as it appears.
std::shared_ptr<engine::AnimatorController> PulseClip() {
    engine::AnimationClip clip;
    clip.name = DrawView::kAttackClip;
    clip.length = 0.9f;
    clip.loop = true;
    clip.scale.keys = {{0, Vec3::One()}, {0.45f, {1.08f, 1.08f, 1}}, {0.9f, Vec3::One()}};
    return OneClipController(std::move(clip));
}

// The hand taps towards the fight button.
std::shared_ptr<engine::AnimatorController> TapClip() {
    engine::AnimationClip clip;
    clip.name = DrawView::kHandClip;
    clip.length = 1;
    clip.loop = true;
    clip.position.keys = {{0, {0, 0, 0}}, {0.5f, {-14, 18, 0}}, {1, {0, 0, 0}}};
    return OneClipController(std::move(clip));
}

// The number stays inside the badge's inner disc, on the small and the highlighted picture
// alike, and shrinks to fit there.
constexpr engine::Vec2 kDiscMin{0.2f, 0.27f};
constexpr engine::Vec2 kDiscMax{0.8f, 0.88f};

void BuildLevelRow(engine::SceneObject& parent) {
    engine::SceneObject& row = Child(parent, "LevelShow");
    Rect(row, kTop, {0, kBarY}, {560, 140});
    row.SetLocalScale({0.6f, 0.6f, 1});
    LevelShow& show = row.AddComponent<LevelShow>();
    const auto normal = engine::Resources::LoadSprite("UI/level_normal");
    const auto current = engine::Resources::LoadSprite("UI/level_current");
    const auto boss = engine::Resources::LoadSprite("UI/level_boss");
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& badge = Child(row, "LevelItem" + std::to_string(i + 1));
        Rect(badge, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 112, 0}, {132, 140});
        LevelItem& item = badge.AddComponent<LevelItem>();
        // The current boss: the boss picture inside the highlight's orange ring and glow,
        // their discs concentric (the highlight's sits 4.5 px above its picture's centre,
        // the boss's 0.5).
        constexpr float kRing = 1.3f;
        engine::SceneObject& mark = Child(badge, "CurrentMark");
        Rect(mark, {0.5f, 0.5f}, {0, 0.5f - 4.5f * kRing}, {132 * kRing, 140 * kRing});
        Picture(mark, "UI/level_current").SetRaycastTarget(false);
        mark.SetActive(false);
        item.currentMark = &mark;
        engine::SceneObject& picture = Child(badge, "Bg");
        Rect(picture, {0.5f, 0.5f}, {0, 0}, {96, 104});
        engine::Image& bg = Picture(picture, "UI/level_normal");
        bg.SetRaycastTarget(false);
        item.bg = &bg;
        item.normalSprite = normal;
        item.selectSprite = current;
        item.bossSprite = boss;
        engine::SceneObject& number = Child(picture, "Text");
        Fill(number).SetAnchors(kDiscMin, kDiscMax);
        item.text = &FittedNumber(Label(number, "", 44, engine::Color::Hex(kInk)), 16);
        engine::SceneObject& check = Child(picture, "Check");
        Rect(check, {0.5f, 0.5f}, {0, 2}, {72, 72});
        Picture(check, "UI/check").SetRaycastTarget(false);
        item.check = &check;
        show.list.emplace_back(&item);
    }
}

template <class Upgrade>
engine::SceneObject& BuildUpgrade(engine::SceneObject& parent, const std::string& name, float x,
                                  const std::string& base, const std::string& icon,
                                  const std::string& term) {
    engine::SceneObject& o = Child(parent, name);
    Rect(o, kBottom, {x, kControlsY}, {320, 180});
    Picture(o, base);
    o.AddComponent<GButton>().clickDownScale = {1.08f, 1.08f, 1};
    o.AddComponent<BtnClickAudio>();
    Upgrade& upgrade = o.AddComponent<Upgrade>();
    BindClick<BtnUpgrade>(*o.GetComponent<GButton>(), upgrade, &BtnUpgrade::OnBtnClick);

    engine::SceneObject& picture = Child(o, "Icon");
    Rect(picture, {0, 0.5f}, {58, 22}, {86, 90});
    Picture(picture, icon).SetRaycastTarget(false);
    engine::SceneObject& title = Child(o, "Title");
    Rect(title, {0.5f, 0.5f}, {42, 44}, {220, 44});
    ShadowLabel(title, term, 30);
    engine::SceneObject& level = Child(o, "TxtLevel");
    Rect(level, {0.5f, 0.5f}, {42, 6}, {220, 44});
    upgrade.txtLevel = &FittedNumber(Label(level, "", 28, engine::Color::Hex(kInk)), 16);

    // The price row: coins when they suffice, a video otherwise.
    engine::SceneObject& coin = Child(o, "Coin");
    Rect(coin, {0.5f, 0.5f}, {-14, -34}, {40, 42});
    Picture(coin, "UI/icon_coin").SetRaycastTarget(false);
    upgrade.coin = &coin;
    engine::SceneObject& price = Child(o, "TxtCoin");
    Rect(price, {0.5f, 0.5f}, {58, -34}, {100, 46});
    engine::Text& priceText = Outlined(FittedNumber(Label(price, "", 30), 16));
    priceText.SetAlignment(engine::TextAnchor::MiddleLeft);
    upgrade.txtCoin = &priceText;
    engine::SceneObject& video = Child(o, "Ad");
    Rect(video, {0.5f, 0.5f}, {-34, -34}, {44, 35});
    Picture(video, "UI/icon_video").SetRaycastTarget(false);
    upgrade.ad = &video;
    engine::SceneObject& watch = Child(o, "TxtAd");
    Rect(watch, {0.5f, 0.5f}, {64, -34}, {150, 40});
    Outlined(Label(watch, "WatchVideo", 24)).SetAlignment(engine::TextAnchor::MiddleLeft);
    upgrade.txtAd = &watch;
    return o;
}

void BuildFightButton(engine::SceneObject& root, DrawView& view) {
    engine::SceneObject& o = Child(root, "BtnAttack");
    Rect(o, kBottom, {0, kControlsY}, {430, 167});
    GButton& button = o.AddComponent<GButton>();
    button.clickDownScale = {1.08f, 1.08f, 1};
    o.AddComponent<BtnClickAudio>();
    BindClick(button, view, &DrawView::OnBtnAttack);
    // The picture pulses on a node of its own, apart from the press scale of the button.
    engine::SceneObject& body = Child(o, "Body");
    Fill(body);
    button.SetTargetGraphic(&Picture(body, "UI/btn_fight"));
    engine::Animator& animator = body.AddComponent<engine::Animator>();
    animator.controller = PulseClip();
    animator.SetEnabled(false);
    engine::SceneObject& label = Child(body, "Label");
    // label_rect of btn_fight: x 130..346 of 360, y 14..114 of 140.
    Rect(label, {0.5f, 0.5f}, {50, 10}, {216 * 430.f / 360, 90});
    ShadowLabel(label, "Fight", 56);
    o.SetActive(false);
    view.btnAttack = &button;
    view.btnAttackAni = &animator;

    engine::SceneObject& hand = Child(root, "Hand");
    // Fingertip (32, 27 of 180 x 210) on the fight button's label, the hand in the gap
    // between redraw and undo below.
    Rect(hand, kBottom, {18, kControlsY - 100}, {150, 175});
    Picture(hand, "UI/hand").SetRaycastTarget(false);
    hand.AddComponent<engine::Animator>().controller = TapClip();
    hand.SetActive(false);
    view.hand = &hand;
}

void BuildTopBar(engine::SceneObject& root, DrawView& view) {
    GButton& set = PictureButton(root, "BtnSet", "UI/btn_settings", kTop, {-326, kBarY}, {80, 85});
    BindClick(set, view, &DrawView::OnBtnSet);
    GButton& noAd =
        PictureButton(root, "BtnNoAd", "UI/btn_remove_ads", kTop, {-240, kBarY}, {80, 85});
    BindClick(noAd, view, &DrawView::onBtnNoAd);
    view.btnNoAd = &noAd.gameObject();
    BuildLevelRow(root);
    BuildCoinShow(root, {278, kBarY});
}

// A caption that lies on the backdrop, whatever that is (a pale sky or a dark dusk): light
// letters on a dark plate of its own, so it reads the same on every one.
engine::Text& PlatedCaption(engine::SceneObject& caption, const char* term, int fontSize,
                            engine::TextAnchor alignment) {
    engine::SceneObject& plate = Child(caption, "Plate");
    Fill(plate).Stretch({-10, -2}, {10, 2});
    Picture(plate, "UI/panel_toast").SetRaycastTarget(false);
    engine::SceneObject& label = Child(caption, "Label");
    Fill(label);
    engine::Text& text = Label(label, term, fontSize, engine::Color::White());
    text.SetAlignment(alignment);
    return text;
}

// A round picture button of the bottom row with its caption to its right, the two centred
// together on `centreX`.
GButton& SmallRowButton(engine::SceneObject& root, const SmallButton& b) {
    constexpr Vec2 kSize{100, 106};
    constexpr float kGap = 10;
    const float x = b.centreX - (kSize.x + kGap + kCaptionWidth) / 2 + kSize.x / 2;
    GButton& button = PictureButton(root, b.name, b.sprite, kBottom, {x, kSmallRowY}, kSize);
    engine::SceneObject& caption = Child(button.gameObject(), "Caption");
    Rect(caption, {1, 0.5f}, {kGap + kCaptionWidth / 2, 0}, {kCaptionWidth, 44});
    PlatedCaption(caption, b.term, 30, engine::TextAnchor::MiddleCenter);
    return button;
}

// Redraw and undo share the bottom row, one on each side; undo shows only while there is a
// stroke to take back.
void BuildSmallRow(engine::SceneObject& root, DrawView& view) {
    GButton& redraw = SmallRowButton(root, {.name = "BtnRefresh",
                                            .sprite = "UI/btn_redraw",
                                            .term = "Redraw",
                                            .centreX = -kSmallRowX});
    BindClick(redraw, view, &DrawView::OnBtnRefresh);
    GButton& undo = SmallRowButton(
        root, {.name = "BtnUndo", .sprite = "UI/btn_undo", .term = "Undo", .centreX = kSmallRowX});
    BindClick(undo, view, &DrawView::OnBtnUndo);
    undo.gameObject().SetActive(false);
    view.btnUndo = &undo;
}

// The sketchbook: a round button with its caption beneath.
void BuildSketchbookButton(engine::SceneObject& root, DrawView& view) {
    GButton& button =
        PictureButton(root, "BtnSketchbook", "UI/btn_sketchbook", kBottom, kSketchbookAt, {92, 98});
    BindClick(button, view, &DrawView::OnBtnSketchbook);
    engine::SceneObject& caption = Child(button.gameObject(), "Caption");
    Rect(caption, {0.5f, 0}, {0, -18}, {150, 34});
    PlatedCaption(caption, "Sketchbook", 24, engine::TextAnchor::MiddleCenter);
}

// The test switch's choose buttons, in a row of their own between the card and the upgrade
// buttons, so the screen every player sees is laid out without them.
void BuildTestRow(engine::SceneObject& root, DrawView& view) {
    engine::SceneObject& row = Child(root, "TestRow");
    Rect(row, kBottom, {0, kTestRowY}, {456, 76});
    struct Choose {
        const char* name;
        const char* term;
        void (DrawView::*handler)();
        float x;
    };
    const Choose buttons[] = {{"BtnSelect", "SelectEnemy", &DrawView::OnBtnSelect, -152},
                              {"BtnSelectMy", "SelectMine", &DrawView::OnBtnSelectMy, 0},
                              {"BtnEnv", "Environment", &DrawView::OnBtnEnv, 152}};
    for (const Choose& c : buttons) {
        GButton& b =
            PictureButton(row, c.name, "UI/btn_base_gray", {0.5f, 0.5f}, {c.x, 0}, {144, 76});
        b.gameObject().GetComponent<engine::Image>()->SetPreserveAspect(false);
        BindClick(b, view, c.handler);
        engine::SceneObject& label = Child(b.gameObject(), "Label");
        Fill(label).Stretch({10, 12}, {-10, -4});
        engine::Text& text = Label(label, c.term, 20, engine::Color::Hex(kInk));
        text.SetHorizontalOverflow(engine::HorizontalWrap::Wrap);
        text.SetLineSpacing(0.9f);
    }
    row.SetActive(false);
    view.testRow = &row;
}

}  // namespace

void BuildDrawView(engine::SceneObject& root) {
    // No picture on the root: the drawing canvas below must get every pointer outside the
    // controls.
    Fill(root);
    DrawView& view = root.AddComponent<DrawView>();
    BuildTopBar(root, view);
    view.btnUpgradeSeed = &BuildUpgrade<BtnUpgradeSpeed>(
        root, "BtnUpgradeSeed", -172, "UI/btn_base_blue", "UI/btn_right", "UpgradeSpeed");
    view.btnUpgradeAttack = &BuildUpgrade<BtnUpgradeAttack>(
        root, "BtnUpgradeAttack", 172, "UI/btn_base_orange", "UI/btn_attack", "UpgradeAttack");
    BuildFightButton(root, view);
    BuildSmallRow(root, view);
    BuildTestRow(root, view);
    BuildSketchbookButton(root, view);
}

}  // namespace content
