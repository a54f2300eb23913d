#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/vec.h"

class Creature;

// Runs one fight: places the level's enemies at once and the player's creature a second
// later, resolves landed attacks by knock-back, follows the fight with the camera and
// decides the level when a creature dies.
class LevelParent : public engine::Component {
  public:
    static inline engine::Handle<LevelParent> I;

    engine::Handle<engine::SceneObject> mainCamera;
    engine::Handle<engine::SceneObject> childCamera;
    engine::Handle<engine::SceneObject> playerSite;
    std::vector<engine::Handle<engine::SceneObject>> enemySite;
    // Where the enemies of a level with more than one stand instead, when the stage has as
    // many: spread so that no two pictures overlap and all fit the held first framing.
    std::vector<engine::Handle<engine::SceneObject>> bossSite;
    engine::Handle<Creature> player;
    std::vector<engine::Handle<Creature>> enemy;
    float delayMoveCamera = 0;
    engine::Vec3 preToCameraPosition;

    static constexpr float kCameraHoldSeconds = 5;
    static constexpr float kPlayerSpawnSeconds = 1;
    static constexpr float kSummonEffectSeconds = 0.5f;
    static constexpr float kHitDelay = 0.1f;
    static constexpr float kClearSeconds = 3;
    static constexpr float kZoomFactor = 0.15f;
    static constexpr float kFollowFactor = 0.05f;
    static constexpr float kCameraHeight = 3;
    static constexpr const char* kSummonEffect = "FX_shengchengyan";

    // The gap between two bodies along x: negative when they overlap.
    static float Gap(const Creature& a, const Creature& b);

    void StartLevel();
    void Atk(Creature& from);
    float GetCampDis(const Creature& from) const;
    void CheckLevel();
    void Clear();
    void EndLevel(bool res);
    engine::Vec3 toCameraPosition();
    // The fight's result has been recorded; later deaths change nothing.
    bool decided() const { return decided_; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void SpawnPlayer();
    Creature* Spawn(const std::string& mesh, const engine::SceneObject& site);
    void PushLater(engine::Handle<Creature> target, float direction, float min, float max,
                   bool randomSound);
    void PlayAtkFxLater(Creature& from);
    bool FollowAllowed() const;
    void OpenEndView();
    void FrameFromHome();

    bool decided_ = false;
    // The camera's framing of the stage before any fight moved it.
    bool homeTaken_ = false;
    engine::Vec3 rigHome_{};
    engine::Vec3 zoomHome_{};
};
