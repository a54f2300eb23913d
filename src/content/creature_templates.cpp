/*
 * Registers one template per distinct mesh key in the creature table, each with a builder that
 * assembles the creature from its visual's measurements. The root carries the collider and the
 * Creature component; the picture, the marker and the hit burst are separate objects whose
 * references are stored in that component. Since only the model node has the animator, the motions
 * leave the collider and the marker still. Rows without a mesh or a visual get no template.
 */
#include "content/creature_templates.h"

#include <array>
#include <utility>

#include "battle/creature.h"
#include "content/creature_motion.h"
#include "content/creature_visual_data.h"
#include "content/effect_templates.h"
#include "content/ui_builder.h"
#include "engine/anim/animator.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "game/creature_conf.h"

namespace content {
namespace {

// Drawing order among things at the same depth: creature, its marker, its hit burst.
constexpr int kCreatureOrder = 10;
constexpr int kMarkerOrder = 11;
// The scale assumes a picture this wide; one of 1024 pixels would come out at twice its
// spriteSize.
constexpr float kPicturePixels = 512;
constexpr float kMarkerSize = 0.42f;  // creature units; the creature stands at scale 2

// Creatures that make a sound when they settle into idling, by the kind of voice.
constexpr std::array<std::pair<std::string_view, std::string_view>, 37> kIdleVoices{{
    {"Bird", "idle_chirp"},       {"Chick", "idle_chirp"},       {"Chicken", "idle_chirp"},
    {"Duck", "idle_chirp"},       {"Eagle", "idle_chirp"},       {"Bee", "idle_chirp"},
    {"Lion", "idle_growl"},       {"Tiger", "idle_growl"},       {"Dinosaur", "idle_growl"},
    {"Dragon", "idle_growl"},     {"FieryDragon", "idle_growl"}, {"Hydra", "idle_growl"},
    {"Crocodile", "idle_growl"},  {"Shark", "idle_growl"},       {"KillerWhale", "idle_growl"},
    {"Titan", "idle_growl"},      {"Venom", "idle_growl"},       {"Suolong", "idle_growl"},
    {"Pig", "idle_snort"},        {"Buffalo", "idle_snort"},     {"Rhinoceros", "idle_snort"},
    {"Hippo", "idle_snort"},      {"Elephant", "idle_snort"},    {"Daxiang", "idle_snort"},
    {"Sheep", "idle_snort"},      {"Bat", "idle_squeak"},        {"BikaQiu", "idle_squeak"},
    {"Pikaqiu", "idle_squeak"},   {"Toad", "idle_squeak"},       {"Sad_Frog", "idle_squeak"},
    {"Slime", "idle_squeak"},     {"Zombie", "idle_grunt"},      {"ZombieBoy", "idle_grunt"},
    {"ZombieGirl", "idle_grunt"}, {"Mommy", "idle_grunt"},       {"Huggy", "idle_grunt"},
    {"Freddy", "idle_grunt"},
}};

void BuildModel(engine::SceneObject& root, const CreatureVisual& visual) {
    engine::SceneObject& model = Child(root, "Model");
    auto& sprite = model.AddComponent<engine::SpriteRenderer>();
    if (const auto picture = engine::Resources::LoadSprite(visual.sprite)) {
        sprite.sprite = *picture;
        sprite.sprite->pixelsPerUnit = kPicturePixels / visual.spriteSize;
    }
    // Art that looks left is mirrored so that every creature looks the way it walks.
    sprite.flipX = visual.facing == SpriteFacing::Left;
    // The lift is turned into a fraction of the picture: with size 2 and lift 1 the pivot's y is
    // 0, so the picture's bottom edge sits at the node's origin.
    sprite.pivot = {0.5f, 0.5f - visual.spriteLift / visual.spriteSize};
    sprite.sortingOrder = kCreatureOrder;
    auto& animator = model.AddComponent<engine::Animator>();
    animator.controller = SharedCreatureMotions();
}

engine::SceneObject& BuildMarker(engine::SceneObject& root, const CreatureVisual& visual) {
    engine::SceneObject& marker = Child(root, "TxtPlayer");
    marker.SetLocalPosition({0, visual.bodyHeight + 0.12f, 0});
    auto& sprite = marker.AddComponent<engine::SpriteRenderer>();
    if (const auto picture = engine::Resources::LoadSprite("UI/marker_player")) {
        sprite.sprite = *picture;
        // Dividing by the picture's own width makes the marker kMarkerSize units wide at any
        // resolution.
        sprite.sprite->pixelsPerUnit = picture->rect.w / kMarkerSize;
    }
    sprite.pivot = {0.5f, 4.0f / 96.0f};
    sprite.sortingOrder = kMarkerOrder;
    // Hidden from the start; whoever needs the marker must activate it through the creature's
    // txtPlayer.
    marker.SetActive(false);
    return marker;
}

void BuildCreature(engine::SceneObject& root, const CreatureVisual& visual) {
    root.SetLayer(engine::Layers::NameToLayer("Creature"));
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.center = {0, visual.bodyCenterY, 0};
    // The depth serves for both x and z, so the footprint is square and the visual's picture width
    // plays no part in it.
    box.size = {visual.bodyDepth, visual.bodyHeight, visual.bodyDepth};
    auto& creature = root.AddComponent<Creature>();
    BuildModel(root, visual);
    // BuildModel must have run by now: it creates the "Model" child and its animator, and the
    // result of Find is used unchecked.
    creature.animator = root.Find("Model")->GetComponent<engine::Animator>();
    creature.txtPlayer = BuildMarker(root, visual);
    engine::SceneObject& fx = BuildHitBurst(root, 1.4f);
    // Just over half-way up and 0.25 in front of the box's front face: height 2 and depth 1 give y
    // 1.1 and z 0.75.
    fx.SetLocalPosition({0, visual.bodyHeight * 0.55f, visual.bodyDepth / 2 + 0.25f});
    creature.atkFx = fx;
    creature.idleAudio = IdleAudioOf(visual.key);
}

}  // namespace

// The match is exact and case-sensitive; a key missing from the table gives an empty string.
std::string IdleAudioOf(std::string_view mesh) {
    for (const auto& [key, clip] : kIdleVoices) {
        if (key == mesh)
            return std::string(clip);
    }
    return "";
}

void RegisterCreatureTemplates(engine::World& world) {
    for (const CreatureDb& record : CreatureConf::list) {
        if (record.Mesh.empty())
            continue;
        const std::string path = kCreatureMeshFolder + record.Mesh;
        // Several rows may share a mesh; the first registers it and the later ones stop here, as
        // does a repeated call.
        if (world.HasTemplate(path))
            continue;
        const CreatureVisual* visual = FindCreatureVisual(record.Mesh);
        if (!visual) {
            engine::Log::Line("creature " + record.Mesh + " has no fighting visual");
            continue;
        }
        // The lambda keeps the pointer, not a copy, so the visual must stay valid for as long as
        // the template can be built.
        world.RegisterTemplate(
            path, [visual](engine::SceneObject& root) { BuildCreature(root, *visual); });
    }
}

}  // namespace content
