/*
 * Poses one object from the clips on its layers. Play and Stop change a layer's state and pose at
 * once, while Update moves the times on and poses again each frame as long as some layer has a
 * clip. Each pass starts from the stored rest pose rather than the current transform, so offsets
 * do not pile up, and then hands the combined tint to the part that carries the object's colour.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace engine {
namespace {

// The part of an object whose colour a tint multiplies: a sprite, a quad or a UI graphic.
Component* TintablePart(const SceneObject& o) {
    // ColorOf and SetColorOf test in this same order and take whatever is neither sprite nor quad
    // for a Graphic, so a new kind of part must be added in all three.
    if (auto* sprite = o.GetComponent<SpriteRenderer>())
        return sprite;
    if (auto* quad = o.GetComponent<QuadRenderer>())
        return quad;
    return o.GetComponent<Graphic>();
}

Color ColorOf(const Component& part) {
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&part))
        return sprite->color;
    if (const auto* quad = dynamic_cast<const QuadRenderer*>(&part))
        return quad->color;
    return static_cast<const Graphic&>(part).color();
}

void SetColorOf(Component& part, Color c) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&part))
        sprite->color = c;
    else if (auto* quad = dynamic_cast<QuadRenderer*>(&part))
        quad->color = c;
    else
        static_cast<Graphic&>(part).SetColor(c);
}

}  // namespace

void Animator::Play(std::string_view clipName, int layer, float normalizedTime) {
    if (!ValidLayer(layer)) {
        Log::Line("Animator on \"" + gameObject().name() + "\": no layer " + std::to_string(layer) +
                  " for clip \"" + std::string(clipName) + "\"");
        return;
    }
    const AnimationClip* clip = controller ? controller->Find(clipName) : nullptr;
    if (!clip) {
        Log::Line("Animator on \"" + gameObject().name() + "\": no clip \"" +
                  std::string(clipName) + "\"");
        return;
    }
    // Layers are created on demand: a first Play on layer 2 adds 0, 1 and 2, and those without a
    // clip are skipped when posing.
    if (layers_.size() <= static_cast<std::size_t>(layer))
        layers_.resize(static_cast<std::size_t>(layer) + 1);
    LayerState& state = layers_[static_cast<std::size_t>(layer)];
    // The clip pointer points into the controller's vector, so sharing ownership here lets
    // `controller` be replaced while the old clip plays on.
    state.owner = controller;
    state.clip = clip;
    state.seconds = normalizedTime * clip->length;
    ApplyPose();
}

void Animator::Stop(int layer) {
    if (!ValidLayer(layer) || static_cast<std::size_t>(layer) >= layers_.size())
        return;
    layers_[static_cast<std::size_t>(layer)] = {};
    // Needed here because Update does not pose once the last clip is gone; with no clip left this
    // restores the rest transform.
    ApplyPose();
}

const Animator::LayerState* Animator::StateOf(int layer) const {
    if (!ValidLayer(layer) || static_cast<std::size_t>(layer) >= layers_.size())
        return nullptr;
    const LayerState& state = layers_[static_cast<std::size_t>(layer)];
    return state.clip ? &state : nullptr;
}

std::string Animator::currentClipName(int layer) const {
    const LayerState* state = StateOf(layer);
    return state ? state->clip->name : std::string();
}

float Animator::normalizedTime(int layer) const {
    const LayerState* state = StateOf(layer);
    // A clip of no length counts as finished, which also avoids dividing by zero.
    if (!state || state->clip->length <= 0)
        return state ? 1.0f : 0.0f;
    return state->seconds / state->clip->length;
}

int Animator::currentClipCount(int layer) const {
    return StateOf(layer) ? 1 : 0;
}

std::vector<ClipInfo> Animator::clips() const {
    std::vector<ClipInfo> out;
    if (controller) {
        for (const AnimationClip& clip : controller->clips)
            out.push_back({clip.name, clip.length});
    }
    return out;
}

float Animator::GetClipLength(std::string_view clipName) const {
    const AnimationClip* clip = controller ? controller->Find(clipName) : nullptr;
    return clip ? clip->length : 0.0f;
}

// Reads the transform as it stands, so calling it during a clip would make that clip's offset part
// of the rest pose.
void Animator::SetRestPose() {
    const SceneObject& o = gameObject();
    restPosition_ = o.localPosition();
    restRotation_ = o.localEulerAngles();
    restScale_ = o.localScale();
    const Component* part = TintablePart(o);
    restColor_ = part ? ColorOf(*part) : Color::White();
    hasRest_ = true;
}

void Animator::OnEnable() {
    if (!playOnEnable.empty())
        Play(playOnEnable, 0, 0);
}

void Animator::Update() {
    bool any = false;
    const float step = static_cast<float>(world().time().deltaTime) * speed;
    for (LayerState& state : layers_) {
        if (!state.clip)
            continue;
        state.seconds += step;
        // A clip that holds its end stops counting there.
        if (!state.clip->loop)
            state.seconds = std::min(state.seconds, state.clip->length);
        any = true;
    }
    if (any)
        ApplyPose();
}

void Animator::ApplyPose() {
    if (!hasRest_)
        SetRestPose();
    Vec3 position = restPosition_;
    Vec3 rotation = restRotation_;
    Vec3 scale = restScale_;
    Color tint = Color::White();
    bool tracked = false;
    for (const LayerState& state : layers_) {
        if (!state.clip)
            continue;
        const ClipPose pose = state.clip->Sample(state.seconds);
        position = position + pose.position;
        rotation = rotation + pose.rotation;
        // Two layers scaling y by 1.03 and 0.94 give 0.968 of the rest height.
        scale = {scale.x * pose.scale.x, scale.y * pose.scale.y, scale.z * pose.scale.z};
        tint = tint * pose.tint;
        tracked = tracked || !state.clip->color.empty();
    }
    SceneObject& o = gameObject();
    o.SetLocalPosition(position);
    o.SetLocalEulerAngles(rotation);
    o.SetLocalScale(scale);
    ApplyTint(tracked, tint);
}

// Clips without a colour track leave the colour to others; the rest colour comes back once
// the last colour track stops.
void Animator::ApplyTint(bool tracked, Color tint) {
    // `tinted_` lets one more pass through after the last colour track stops, to write the rest
    // colour back; later passes leave the colour alone.
    if (!tracked && !tinted_)
        return;
    Component* part = TintablePart(gameObject());
    if (!part)
        return;
    const Color c = tracked ? restColor_ * tint : restColor_;
    SetColorOf(*part, c);
    tinted_ = tracked;
    // Without a colour track this is false, so the pass that restores the colour also switches a
    // hidden part back on.
    const bool clear = tracked && c.a <= 0;
    // Acting only on a change leaves the part's enabled flag to other code between changes.
    if (clear != hiddenByTint_) {
        hiddenByTint_ = clear;
        part->SetEnabled(!clear);
    }
}

}  // namespace engine
