#pragma once

#include "engine/scene_object.h"
#include "engine/world.h"

namespace content {

// The summon puff's key and the resource path of its template.
inline constexpr const char* kSummonEffect = "FX_shengchengyan";
inline constexpr const char* kSummonEffectPath = "Effect/FX_shengchengyan";

// One coin of the reward fly-in.
inline constexpr const char* kCoinPiece = "UI/Effect/EarnSingle";

// Registers kCoinPiece; a second call changes nothing.
void RegisterCoinPiece(engine::World& world);
// Registers the world effect templates (kSummonEffectPath); a second call changes nothing.
void RegisterEffectTemplates(engine::World& world);
// A root "EffectManager" that pools the world effects; registers their templates if needed.
engine::SceneObject& BuildEffectManager(engine::World& world);
// A child "AtkFx" of `parent`, hidden at first: a burst `size` units across in the parent's
// frame that pops each time it is shown.
engine::SceneObject& BuildHitBurst(engine::SceneObject& parent, float size);
// A child "Effect2dManager" of the UI canvas root, over the whole canvas, with the coin
// fly-in to the coin display (ReceiveCoin) and the red flash (RedEff), both hidden at first.
// Registers kCoinPiece if needed.
void BuildEffect2d(engine::SceneObject& uiRoot);

}  // namespace content
