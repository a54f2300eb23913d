#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/color.h"
#include "engine/component.h"

namespace engine {

struct ClipInfo {
    std::string name;
    float length = 0;
};

// Plays clips of its controller by name on numbered layers and poses its own object from
// them each frame (game time times `speed`). Layer poses combine: positions and rotations
// add, scales multiply. The pose is applied on top of the rest pose the object has when a
// clip first plays, so the animated object should be a node of its own (a creature's model
// under the object that walks), not one that other code moves.
//
// Clips with a colour track tint the object's own sprite, quad or UI graphic: its rest
// colour times the layers' tints. While the tint is fully transparent the part is switched
// off, so a faded-out effect costs nothing to draw; it comes back when the tint shows again.
class Animator : public Component {
  public:
    static constexpr int kMaxLayers = 8;

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    // When set, every enable (the object shown again) plays this clip from its start on
    // layer 0: hiding and showing the object restarts it.
    std::string playOnEnable;

    // Starts the named clip on the layer at a point of its length (0 start, 1 end) and
    // poses the object at once. An unknown name or layer logs one line and changes nothing.
    void Play(std::string_view clipName, int layer = 0, float normalizedTime = 0);
    // Leaves the layer without a clip; the object keeps the other layers' pose.
    void Stop(int layer = 0);

    // The clip playing on the layer, or "" when none.
    std::string currentClipName(int layer = 0) const;
    // How far the layer's clip is: 0 at its start, 1 at its end (keeps growing past 1 for
    // a looping clip; a clip that holds its end stays at 1).
    float normalizedTime(int layer = 0) const;
    // How many clips play on the layer right now: 1 or 0 (no blending between clips).
    int currentClipCount(int layer = 0) const;

    // The clips of the controller with their lengths, in controller order.
    std::vector<ClipInfo> clips() const;
    // Length in seconds of the named clip; 0 when there is no such clip.
    float GetClipLength(std::string_view clipName) const;

    // Takes the object's current local transform, and the colour of its tintable part, as
    // the pose clips play on top of.
    void SetRestPose();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    struct LayerState {
        std::shared_ptr<const AnimatorController> owner;  // keeps `clip` alive
        const AnimationClip* clip = nullptr;
        float seconds = 0;
    };

    bool ValidLayer(int layer) const { return layer >= 0 && layer < kMaxLayers; }
    const LayerState* StateOf(int layer) const;
    void ApplyPose();
    void ApplyTint(bool tracked, Color tint);

    std::vector<LayerState> layers_;
    bool hasRest_ = false;
    Vec3 restPosition_;
    Vec3 restRotation_;
    Vec3 restScale_ = Vec3::One();
    Color restColor_ = Color::White();
    bool tinted_ = false;        // a colour track has written the part's colour
    bool hiddenByTint_ = false;  // the part is off because the tint is transparent
};

}  // namespace engine
