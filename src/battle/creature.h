#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/box_collider.h"
#include "engine/scene_object.h"
#include "engine/vec.h"
#include "framework/event_subscription.h"
#include "game/creature_db.h"

// A fighter in the arena. The player's creature walks while a steering button is held and
// attacks on "PlayerAtk"; an enemy runs a small timed decision loop. There are no hit
// points: hits push a creature along x, and one whose target leaves the arena sinks and dies.
class Creature : public engine::Component {
  public:
    engine::Handle<engine::BoxCollider> boxCollider;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::SceneObject> txtPlayer;
    float basicSpeed = 2;
    float atkDistation = 2;
    float atkDisMin = 2;
    float atkDisMax = 3;
    float atkSpaceMin = 2;
    float atkSpaceMax = 3;
    float siteDisMin = 1.2f;
    float siteDisMax = 2;
    float siteSpaceMin = 0.3f;
    float siteSpaceMax = 0.4f;
    bool isPlayer = false;
    const CreatureDb* db = nullptr;
    bool isDeath = false;
    std::string curClipName = "Idle";
    float nextCheckClipTime = 0;
    engine::Vec3 toPosition;
    float arenaRadius = 7.5f;
    float aiNextHandleTime = 0;
    float aiNextAniTime = 0;
    engine::Handle<engine::SceneObject> atkFx;
    std::string idleAudio;
    float nextIdleAudio = 0;

    static constexpr float kClipCheckDelay = 0.06f;
    static constexpr float kWaitAfterInit = 6;
    static constexpr float kFollowFactor = 0.15f;

    float speed() const;
    float atkDis() const;
    float atkSpace() const;
    float siteDis() const;
    float siteSpace() const;
    bool isCheckClip() const;

    // Knock-back for a range, with the attack upgrade, capped at 6; drawn anew at each call.
    static float KnockBack(float min, float max);
    // Body depth along the facing: the collider's z size times the object's scale on `axis`.
    float BodyDepth(int axis = 2) const;
    float x() const { return gameObject().position().x; }

    void Init();
    void PlayAni(const std::string& name, float delayCheck = kClipCheckDelay, bool isMust = false);
    void Atk();
    // The attack lands: the stage pushes what it reaches.
    void LandAtk();
    void PlayAtkFx();
    void Death();

  protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    static float Now();
    static float FrameTime();
    void SteerPlayer();
    void RunEnemyLoop();
    void Decide();
    engine::Vec3 Forward() const;

    EventSubscription attackListener_;  // the player's, of "PlayerAtk"
};
