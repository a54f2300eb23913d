#include "content/game_view_template.h"

#include <memory>

#include "content/score_card_template.h"
#include "content/screen_view_template.h"
#include "content/ui_builder.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/btn_left.h"
#include "ui/btn_right.h"
#include "ui/game_view.h"

namespace content {
namespace {

using engine::Vec2;

constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottomRight{1, 0};

struct Layout {
    Vec2 leftAnchor, leftAt;
    Vec2 rightAnchor, rightAt;
    Vec2 atkAnchor, atkAt;
};

struct Controls {
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    engine::Button* atk = nullptr;
};

// One group of the three controls; the steering buttons take their flags per finger, and
// the attack button sounds no click, since every hit already makes a noise.
Controls BuildGroup(engine::SceneObject& root, GameView& view, const char* name, const Layout& at,
                    std::vector<engine::Handle<engine::SceneObject>>& list) {
    engine::SceneObject& group = Child(root, name);
    Fill(group);
    Controls c;
    c.left = &PictureButton(group, "BtnLeft", "UI/btn_left", at.leftAnchor, at.leftAt, {150, 160},
                            false);
    c.left->gameObject().AddComponent<BtnLeft>();
    c.right = &PictureButton(group, "BtnRight", "UI/btn_right", at.rightAnchor, at.rightAt,
                             {150, 160}, false);
    c.right->gameObject().AddComponent<BtnRight>();
    c.atk =
        &PictureButton(group, "BtnAtk", "UI/btn_attack", at.atkAnchor, at.atkAt, {200, 210}, false);
    BindClick(*c.atk, view, &GameView::OnBtnAtk);
    for (engine::Button* b : {c.left, c.right, c.atk})
        list.emplace_back(&b->gameObject());
    return c;
}

// The warning pops in, holds while the enemies line up, then shrinks out of the way.
std::shared_ptr<engine::AnimatorController> WarnClip() {
    engine::AnimationClip clip;
    clip.name = GameView::kTipsClip;
    clip.length = 3.4f;
    clip.scale.keys = {{0, {0.3f, 0.3f, 1}},
                       {0.25f, {1.1f, 1.1f, 1}},
                       {0.4f, {1, 1, 1}},
                       {3.0f, {1, 1, 1}},
                       {3.4f, {0, 0, 1}}};
    return OneClipController(std::move(clip));
}

void BuildBossWarning(engine::SceneObject& root, GameView& view) {
    engine::SceneObject& tips = Child(root, "TipsBoss");
    Rect(tips, {0.5f, 1}, {0, -330}, {720, 156});
    Picture(tips, "UI/boss_warning").SetRaycastTarget(false);
    engine::SceneObject& label = Child(tips, "Label");
    // label_rect of boss_warning: x 140..600 of 740, y 26..134 of 160.
    Fill(label).Stretch({137, 25}, {-137, -25});
    engine::Text& text = ShadowLabel(label, "BossWarning", 34);
    text.SetHorizontalOverflow(engine::HorizontalWrap::Wrap);
    tips.AddComponent<engine::Animator>().controller = WarnClip();
    tips.SetActive(false);
    view.tipsBoss = &tips;
}

}  // namespace

void BuildGameView(engine::SceneObject& root) {
    Fill(root);
    GameView& view = root.AddComponent<GameView>();
    // Group 0: steering at the two bottom corners, attack between them.
    const Layout corners{kBottomLeft, {100, 120}, kBottomRight, {-100, 120}, {0.5f, 0}, {0, 140}};
    // Group 1: both steering buttons at the bottom left, attack at the bottom right.
    const Layout sides{kBottomLeft, {100, 130}, kBottomLeft, {265, 130}, kBottomRight, {-130, 150}};
    BuildGroup(root, view, "Group0", corners, view.Btn0List);
    const Controls shown = BuildGroup(root, view, "Group1", sides, view.Btn1List);
    view.btnLeft = shown.left;
    view.btnRight = shown.right;
    view.btnAtk = shown.atk;

    // Under the boss warning and the environment button, should they ever meet.
    BuildScoreCard(root);
    BuildBossWarning(root, view);
    GButton& env = PictureButton(root, "BtnEnv", "UI/btn_base_gray", {1, 1}, {-90, -70}, {140, 76});
    env.gameObject().GetComponent<engine::Image>()->SetPreserveAspect(false);
    BindClick(env, view, &GameView::OnBtnEnv);
    engine::SceneObject& label = Child(env.gameObject(), "Label");
    Fill(label).Stretch({8, 12}, {-8, -4});
    Label(label, "Environment", 24);
    env.gameObject().SetActive(false);
    view.btnEnv = &env.gameObject();
}

}  // namespace content
