#include "content/battle_stage.h"

#include <cstdint>
#include <string>

#include "battle/env_screen.h"
#include "battle/level_parent.h"
#include "battle/variant_parent.h"
#include "content/ui_builder.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/resources.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

// Art is laid out at 100 pixels per world unit (assets/UI/slices.json).
constexpr float kPixelsPerUnit = 100;
// Back to front; creatures stand at z = 0 and draw over all of these.
constexpr float kSkyZ = 60;
constexpr float kScreenZ = 30;
constexpr float kBackdropZ = 0.6f;
constexpr float kArenaZ = 0.5f;
// The sky is far away; this size covers the widest view of the fight, with its hills just
// under the arena.
constexpr Vec2 kSkySize{90, 160};
constexpr float kSkyCentreY = 24.8f;

constexpr Vec3 kPlayerSite{-4, 0, 0};
constexpr Vec3 kEnemySites[] = {{4, 0, 0}, {6.2f, 0, 0}};
// Two enemies: the widest picture is 4.01 units across, and the held first framing shows
// x = -8.17 ... 8.17 (a 72 degree field at 20 units on the 750 x 1334 canvas), so centres 4.1
// apart with the outer one at 6 keep both whole and side by side, inside the arena's 7.5.
constexpr Vec3 kBossSites[] = {{1.9f, 0, 0}, {6, 0, 0}};
// Forward (+z) turned to +x for the player, to -x for the enemies.
constexpr Vec3 kFacingRight{0, 90, 0};
constexpr Vec3 kFacingLeft{0, -90, 0};
constexpr Vec3 kRigPosition{0, LevelParent::kCameraHeight, 0};
constexpr float kCameraStartZ = -20;

engine::SceneObject& Picture3d(engine::SceneObject& parent, const std::string& name,
                               const std::string& sprite, Vec2 pivot, float z) {
    engine::SceneObject& o = Child(parent, name);
    o.SetLocalPosition({0, 0, z});
    auto& quad = o.AddComponent<engine::QuadRenderer>();
    quad.pivot = pivot;
    if (const auto picture = engine::Resources::LoadSprite(sprite)) {
        quad.sprite = *picture;
        quad.size = {picture->rect.w / kPixelsPerUnit, picture->rect.h / kPixelsPerUnit};
    }
    return o;
}

engine::SceneObject& Site(engine::SceneObject& stage, const std::string& name, Vec3 at,
                          Vec3 facing) {
    engine::SceneObject& site = Child(stage, name);
    site.SetLocalPosition(at);
    site.SetLocalEulerAngles(facing);
    return site;
}

void BuildCamera(engine::World& world, LevelParent& stage) {
    engine::SceneObject& rig = world.CreateObject("MainCamera");
    rig.SetLocalPosition(kRigPosition);
    engine::SceneObject& child = Child(rig, "Camera");
    child.SetLocalPosition({0, 0, kCameraStartZ});
    auto& camera = child.AddComponent<engine::Camera>();
    // Wide enough that at the farthest zoom the whole arena, both edges, fits a portrait screen.
    camera.fieldOfView = 72;
    camera.farClipPlane = 200;
    camera.isMain = true;
    camera.backgroundColor = engine::Color::Hex(0x8FD3FF);
    stage.mainCamera = rig;
    stage.childCamera = child;
    // The draw view shows first; the fight shows the rig.
    rig.SetActive(false);
}

LevelParent& BuildLevelParent(engine::World& world) {
    engine::SceneObject& root = world.CreateObject("LevelParent");
    auto& stage = root.AddComponent<LevelParent>();
    stage.playerSite = Site(root, "PlayerSite", kPlayerSite, kFacingRight);
    int i = 0;
    for (const Vec3 at : kEnemySites)
        stage.enemySite.emplace_back(
            Site(root, "EnemySite" + std::to_string(i++), at, kFacingLeft));
    i = 0;
    for (const Vec3 at : kBossSites)
        stage.bossSite.emplace_back(Site(root, "BossSite" + std::to_string(i++), at, kFacingLeft));
    BuildCamera(world, stage);
    return stage;
}

// A holder whose list is its children in child order, so the dialog's names and the
// level table's indices address the same variants.
template <class Holder>
void FillList(engine::SceneObject& holder) {
    auto& parent = holder.AddComponent<Holder>();
    for (int k = 0; k < holder.childCount(); ++k)
        parent.list.emplace_back(holder.GetChild(k));
}

engine::SceneObject& Sky(engine::SceneObject& parent, const std::string& name, int picture) {
    engine::SceneObject& sky = Child(parent, name);
    sky.SetLocalPosition({0, kSkyCentreY, kSkyZ});
    auto& quad = sky.AddComponent<engine::QuadRenderer>();
    quad.size = kSkySize;
    if (const auto sprite = engine::Resources::LoadSprite("UI/env_" + std::to_string(picture)))
        quad.sprite = *sprite;
    return sky;
}

engine::QuadRenderer& Slab(engine::SceneObject& parent, const std::string& name, Vec2 size,
                           float top, float z, engine::Color color) {
    engine::SceneObject& o = Child(parent, name);
    o.SetLocalPosition({0, top, z});
    auto& quad = o.AddComponent<engine::QuadRenderer>();
    quad.pivot = {0.5f, 1};
    quad.size = size;
    quad.color = color;
    return quad;
}

// A backdrop is a whole scene of its own (levels show either a sky and an arena, or a
// backdrop): its sky, its scenery, and a ground whose two ends mark the arena's edges.
struct Backdrop {
    int sky;
    std::uint32_t ground;
};
constexpr Backdrop kBackdrops[] = {{0, 0x3E9A4A}, {0, 0x5AAE86}, {1, 0x7D7596},
                                   {1, 0xD9A04E}, {0, 0xC9D6E8}, {0, 0xE9C27A}};
constexpr float kGroundDepth = 2.6f;
constexpr float kOutline = 0.07f;
const engine::Color kInk = engine::Color::Hex(0x3A2A4D);

void BuildBackdrops(engine::World& world) {
    engine::SceneObject& holder = world.CreateObject("EnvGroupParent");
    int k = 0;
    for (const Backdrop& b : kBackdrops) {
        const std::string name = "envgroup_" + std::to_string(k++);
        engine::SceneObject& group = Child(holder, name);
        Sky(group, "Sky", b.sky);
        Picture3d(group, "Scenery", "UI/" + name, {0.5f, 0}, kBackdropZ);
        const float width = 2 * 7.5f;
        Slab(group, "GroundEdge", {width + 2 * kOutline, kGroundDepth + kOutline}, 0,
             kArenaZ + 0.02f, kInk);
        Slab(group, "Ground", {width, kGroundDepth}, 0, kArenaZ, engine::Color::Hex(b.ground));
    }
    FillList<EnvGroupParent>(holder);
}

void BuildSkies(engine::World& world) {
    engine::SceneObject& holder = world.CreateObject("EnvParent");
    for (int k = 0; k < 2; ++k)
        Sky(holder, "env_" + std::to_string(k), k);
    FillList<EnvParent>(holder);
}

void BuildArenas(engine::World& world) {
    engine::SceneObject& holder = world.CreateObject("ArenaParent");
    // The fighting surface's top edge, where creatures stand, is 220 px below the top.
    for (int k = 0; k < 3; ++k) {
        const std::string name = "arena_" + std::to_string(k);
        Picture3d(holder, name, "UI/" + name, {0.5f, 1 - 220.0f / 570.0f}, kArenaZ);
    }
    FillList<ArenaParent>(holder);
}

// Flat coloured screens behind the fight (for filming creatures) and a soft light over the
// arena; all off unless the environment dialog turns them on.
void BuildScreens(engine::World& world) {
    engine::SceneObject& root = world.CreateObject("EnvScreen");
    auto& screens = root.AddComponent<EnvScreen>();
    const std::pair<const char*, std::uint32_t> kScreens[] = {
        {"ScreenGreen", 0x00B140}, {"ScreenBlue", 0x0047BB}, {"ScreenWhite", 0xF4F4F4}};
    for (const auto& [name, rgb] : kScreens) {
        engine::SceneObject& s = Child(root, name);
        s.SetLocalPosition({0, 10, kScreenZ});
        auto& quad = s.AddComponent<engine::QuadRenderer>();
        quad.size = {80, 80};
        quad.color = engine::Color::Hex(rgb);
        s.SetActive(false);
        screens.screen.emplace_back(s);
    }
    engine::SceneObject& light = Child(root, "Light");
    light.SetLocalPosition({0, 3, kArenaZ - 0.1f});
    auto& glow = light.AddComponent<engine::QuadRenderer>();
    glow.size = {16, 8};
    glow.color = engine::Color{1, 0.96f, 0.8f, 0.18f};
    light.SetActive(false);
    screens.light = light;
}

}  // namespace

LevelParent& BuildBattleStage(engine::World& world) {
    BuildSkies(world);
    BuildBackdrops(world);
    BuildArenas(world);
    BuildScreens(world);
    return BuildLevelParent(world);
}

}  // namespace content
