#include "content/effect_templates.h"

#include <array>
#include <cmath>
#include <numbers>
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
constexpr float kCoinSeconds = 0.8f;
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

// A short flash under the coins, gone before its outline could turn muddy.
void BuildCoinGlow(engine::SceneObject& burst) {
    engine::SceneObject& glow = Child(burst, "Glow");
    Rect(glow, {0.5f, 0.5f}, {}, {150, 150});
    Picture(glow, "UI/fx_hit_flash").SetRaycastTarget(false);
    engine::AnimationClip clip;
    clip.length = kCoinSeconds;
    clip.scale.keys = {{0, Uniform(0.2f)}, {0.1f, Uniform(1.0f)}, {0.24f, Uniform(1.15f)}};
    clip.rotation.keys = {{0, {}}, {0.24f, {0, 0, 30}}};
    clip.color.keys = {{0.12f, Color::White()}, {0.24f, Color::White().WithAlpha(0)}};
    PlayOnShow(glow, std::move(clip));
}

// One coin pops out to `out` from `delay`, then drifts on, shrinks and fades.
engine::AnimationClip CoinClip(Vec3 out, float delay) {
    const float d = delay;
    engine::AnimationClip clip;
    clip.length = kCoinSeconds;
    clip.position.keys = {{d, {}}, {d + 0.32f, out}, {kCoinSeconds, out * 1.15f}};
    clip.scale.keys = {{d, Uniform(0.3f)},
                       {d + 0.2f, Uniform(1.15f)},
                       {d + 0.42f, Uniform(1.0f)},
                       {kCoinSeconds, Uniform(0.7f)}};
    clip.color.keys = {{d, Color::White().WithAlpha(0)},
                       {d + 0.05f, Color::White()},
                       {0.5f, Color::White()},
                       {kCoinSeconds, Color::White().WithAlpha(0)}};
    return clip;
}

engine::SceneObject& BuildReceiveCoin(engine::SceneObject& manager) {
    engine::SceneObject& burst = Hidden(manager, "ReceiveCoin");
    Rect(burst, {0.5f, 1}, kCoinDisplay, {240, 240});
    BuildCoinGlow(burst);
    // Coins pop out on a ring that is flat above the display, which sits at the screen's top.
    constexpr int kCoins = 8;
    for (int i = 0; i < kCoins; ++i) {
        const float angle = (static_cast<float>(i) + 0.5f) * 2 * std::numbers::pi_v<float> / kCoins;
        const float up = std::sin(angle);
        const Vec3 out{std::cos(angle) * 100, up * (up > 0 ? 20.0f : 70.0f), 0};
        engine::SceneObject& coin = Child(burst, "Coin" + std::to_string(i));
        Rect(coin, {0.5f, 0.5f}, {}, {50, 50});
        Picture(coin, "UI/fx_coin").SetRaycastTarget(false);
        PlayOnShow(coin, CoinClip(out, 0.025f * static_cast<float>(i % 3)));
    }
    return burst;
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
    engine::SceneObject& o = Child(uiRoot, "Effect2dManager");
    Fill(o);
    auto& manager = o.AddComponent<Effect2dManager>();
    manager.RedEff = BuildRedEff(o);
    manager.ReceiveCoin = BuildReceiveCoin(o);
}

}  // namespace content
