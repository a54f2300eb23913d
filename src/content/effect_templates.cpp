#include "content/effect_templates.h"

#include <array>
#include <string>
#include <utility>

#include "content/ui_builder.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "services/effect2d_manager.h"
#include "services/effect_manager.h"
#include "ui/earn_receive.h"
#include "ui/earn_single.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kEffectClip = "Play";

// Drawing order among things at one depth: creatures are 10, their markers 11.
constexpr int kHitBurstOrder = 12;
constexpr int kSummonOrder = 30;

constexpr float kSummonSize = 5.0f;     // world units across
constexpr float kSummonLift = 2.0f;     // the puff wraps the body, not the feet
constexpr float kSummonForward = 0.3f;  // towards the camera, so nothing at the site covers it
constexpr float kSummonSeconds = 1.0f;
constexpr float kHitSeconds = 0.3f;
// Coins of the fly-in reach the display from 1 s to 2 s after it starts.
constexpr float kLandingStart = 1.0f;
constexpr float kLandingEnd = 2.1f;
constexpr float kFlashSeconds = 0.5f;

// Where the draw screen's coin icon sits, from the top centre of the canvas.
constexpr Vec2 kCoinDisplay{208, -54};

Vec3 Uniform(float s) {
    return {s, s, 1};
}

engine::SceneObject& Hidden(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = Child(parent, name);
    o.SetActive(false);
    return o;
}

void PlayOnShow(engine::SceneObject& o, engine::AnimationClip clip) {
    clip.name = kEffectClip;
    auto& animator = o.AddComponent<engine::Animator>();
    animator.controller = OneClipController(std::move(clip));
    animator.playOnEnable = kEffectClip;
}

// A picture `size` world units across at its object's scale 1.
engine::SpriteRenderer& WorldPicture(engine::SceneObject& o, const std::string& path, float size,
                                     int order) {
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    if (const auto sprite = engine::Resources::LoadSprite(path)) {
        renderer.sprite = *sprite;
        renderer.sprite->pixelsPerUnit = sprite->rect.w / size;
    }
    renderer.sortingOrder = order;
    return renderer;
}

// One ball of the summon puff: it swells from `delay`, drifts by `drift` and fades out.
struct PuffPart {
    const char* name;
    Vec3 at;
    float size;  // share of the whole puff's width
    float delay;
    Vec3 drift;
    int order;
};

engine::AnimationClip PuffClip(const PuffPart& part) {
    engine::AnimationClip clip;
    clip.length = kSummonSeconds;
    const float d = part.delay;
    clip.scale.keys = {{d, Uniform(0.2f)},
                       {d + 0.22f, Uniform(1.08f)},
                       {d + 0.4f, Uniform(0.97f)},
                       {kSummonSeconds, Uniform(1.15f)}};
    clip.position.keys = {{d, {0, -0.4f, 0}}, {d + 0.3f, {}}, {kSummonSeconds, part.drift}};
    clip.color.keys = {{d, Color::White().WithAlpha(0)},
                       {d + 0.06f, Color::White()},
                       {0.55f, Color::White()},
                       {kSummonSeconds - 0.05f, Color::White().WithAlpha(0)}};
    return clip;
}

void BuildSummonPuff(engine::SceneObject& root) {
    // Two smaller balls behind the big one make the cloud rounder and wider than one picture.
    constexpr std::array<PuffPart, 3> kParts{{
        {"PuffLeft", {-1.2f, -0.4f, 0}, 0.6f, 0.08f, {-0.5f, 0.1f, 0}, kSummonOrder},
        {"PuffRight", {1.2f, -0.35f, 0}, 0.55f, 0.12f, {0.5f, 0.15f, 0}, kSummonOrder},
        {"Puff", {}, 1.0f, 0, {0, 0.3f, 0}, kSummonOrder + 1},
    }};
    for (const PuffPart& part : kParts) {
        engine::SceneObject& o = Child(root, part.name);
        o.SetLocalPosition({part.at.x, kSummonLift + part.at.y, -kSummonForward});
        WorldPicture(o, "UI/fx_summon_smoke", kSummonSize * part.size, part.order);
        PlayOnShow(o, PuffClip(part));
    }
}

engine::AnimationClip HitClip() {
    engine::AnimationClip clip;
    clip.length = kHitSeconds;
    clip.scale.keys = {{0, Uniform(0.3f)}, {0.08f, Uniform(1.0f)}, {kHitSeconds, Uniform(1.3f)}};
    // Opaque through the pop and a quick fade: a half-clear outline looks muddy.
    clip.color.keys = {{0.14f, Color::White()}, {0.28f, Color::White().WithAlpha(0)}};
    return clip;
}

// A glow at the coin display while the coins of the fly-in land there.
void BuildLandingGlow(engine::SceneObject& receiver) {
    engine::SceneObject& glow = Child(receiver, "Glow");
    Rect(glow, {0.5f, 0.5f}, {EarnReceive::kTargetX, EarnReceive::kTargetY}, {150, 150});
    Picture(glow, "UI/fx_hit_flash").SetRaycastTarget(false);
    engine::AnimationClip clip;
    clip.length = kLandingEnd;
    clip.scale.keys = {{kLandingStart, Uniform(0.2f)},
                       {kLandingStart + 0.15f, Uniform(1.0f)},
                       {kLandingEnd - 0.2f, Uniform(1.1f)},
                       {kLandingEnd, Uniform(0.6f)}};
    clip.rotation.keys = {{kLandingStart, {}}, {kLandingEnd, {0, 0, 90}}};
    clip.color.keys = {{kLandingStart, Color::White().WithAlpha(0)},
                       {kLandingStart + 0.1f, Color::White().WithAlpha(0.8f)},
                       {kLandingEnd - 0.2f, Color::White().WithAlpha(0.8f)},
                       {kLandingEnd, Color::White().WithAlpha(0)}};
    PlayOnShow(glow, std::move(clip));
}

// Placed so that the fly-in's target, a fixed offset from the receiver, is the coin icon of
// the screens' coin display; the coins burst out over the dialogs' buttons.
engine::SceneObject& BuildReceiveCoin(engine::SceneObject& manager) {
    engine::SceneObject& receiver = Hidden(manager, "ReceiveCoin");
    Rect(receiver, {0.5f, 1},
         {kCoinDisplay.x - EarnReceive::kTargetX, kCoinDisplay.y - EarnReceive::kTargetY},
         {240, 240});
    BuildLandingGlow(receiver);
    receiver.AddComponent<EarnReceive>().singleTemplate = kCoinPiece;
    return receiver;
}

void BuildCoinPiece(engine::SceneObject& root) {
    Rect(root, {0.5f, 0.5f}, {0, 0}, {64, 64});
    Picture(root, "UI/fx_coin").SetRaycastTarget(false);
    root.AddComponent<EarnSingle>();
}

engine::SceneObject& BuildRedEff(engine::SceneObject& manager) {
    engine::SceneObject& flash = Hidden(manager, "RedEff");
    Fill(flash);
    auto& image = flash.AddComponent<engine::Image>();
    image.SetColor(Color::Hex(0xE8243C, 0.45f));
    image.SetRaycastTarget(false);
    engine::AnimationClip clip;
    clip.length = kFlashSeconds;
    clip.color.keys = {{0, Color::White().WithAlpha(0)},
                       {0.12f, Color::White()},
                       {kFlashSeconds, Color::White().WithAlpha(0)}};
    PlayOnShow(flash, std::move(clip));
    return flash;
}

}  // namespace

void RegisterCoinPiece(engine::World& world) {
    if (!world.HasTemplate(kCoinPiece))
        world.RegisterTemplate(kCoinPiece, BuildCoinPiece);
}

void RegisterEffectTemplates(engine::World& world) {
    if (!world.HasTemplate(kSummonEffectPath))
        world.RegisterTemplate(kSummonEffectPath, BuildSummonPuff);
}

engine::SceneObject& BuildEffectManager(engine::World& world) {
    RegisterEffectTemplates(world);
    // Built hidden, so the manager wakes with its list set even outside a stage's build.
    engine::SceneObject& root = world.CreateObject("EffectManager");
    root.SetActive(false);
    root.AddComponent<EffectManager>().templateList = {kSummonEffectPath};
    root.SetActive(true);
    return root;
}

engine::SceneObject& BuildHitBurst(engine::SceneObject& parent, float size) {
    engine::SceneObject& fx = Hidden(parent, "AtkFx");
    WorldPicture(fx, "UI/fx_hit_flash", size, kHitBurstOrder);
    PlayOnShow(fx, HitClip());
    return fx;
}

void BuildEffect2d(engine::SceneObject& uiRoot) {
    RegisterCoinPiece(uiRoot.world());
    engine::SceneObject& o = Child(uiRoot, "Effect2dManager");
    Fill(o);
    auto& manager = o.AddComponent<Effect2dManager>();
    manager.RedEff = BuildRedEff(o);
    manager.ReceiveCoin = BuildReceiveCoin(o);
}

}  // namespace content
