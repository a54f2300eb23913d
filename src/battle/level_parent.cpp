/*
 * Drives a fight from spawn to clear. StartLevel restores the framing, removes the last fight's
 * creatures, places the enemies at once and leaves the player's creature to a timer. Atk then
 * schedules pushes on the creatures' toPosition, and CheckLevel settles the result once, opens the
 * end screen and schedules Clear. Creatures are held through handles, so delayed work looks them
 * up again when it runs. Separately, after an initial hold, LateUpdate eases the camera rig
 * towards the fight and its child in depth, carrying preToCameraPosition from call to call.
 */
#include "battle/level_parent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/creature.h"
#include "battle/fight_rules.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/page_conf.h"
#include "framework/time_util.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "services/audio_manager.h"
#include "services/effect_manager.h"

namespace {

constexpr engine::Vec3 kSpawnScale{2, 2, 2};

// Covers a fixed share of the remaining distance per call, so it slows down near the goal: from
// -20 towards -10 with factor 0.15 gives -18.5.
float MoveTowards(float from, float to, float factor) {
    return from + (to - from) * factor;
}

void PlayHitSound(int index) {
    if (AudioManager::I)
        AudioManager::I->PlayEffect("击打" + std::to_string(index), false);
}

}  // namespace

void LevelParent::Awake() {
    I = this;
}

// Each fight starts from the stage's own framing: held for its first seconds, the last
// fight's zoom and place would leave the new creatures half out of the picture.
void LevelParent::FrameFromHome() {
    engine::SceneObject* rig = mainCamera.Get();
    engine::SceneObject* child = childCamera.Get();
    if (!rig || !child)
        return;
    // The first call records the framing and later ones restore it. With either object missing
    // nothing is recorded, and the next fight tries again.
    if (!homeTaken_) {
        rigHome_ = rig->localPosition();
        zoomHome_ = child->localPosition();
        homeTaken_ = true;
        return;
    }
    rig->SetLocalPosition(rigHome_);
    child->SetLocalPosition(zoomHome_);
}

// Half of each depth is taken off the distance between centres: bodies at -4 and 4 with depths 2
// and 1 leave 8 - 1 - 0.5 = 6.5.
float LevelParent::Gap(const Creature& a, const Creature& b) {
    return std::abs(a.x() - b.x()) - a.BodyDepth() / 2 - b.BodyDepth() / 2;
}

void LevelParent::StartLevel() {
    delayMoveCamera = engine::Time::time() + kCameraHoldSeconds;
    if (mainCamera)
        mainCamera->SetActive(true);
    FrameFromHome();
    // A zero vector stands for "no eased position yet": toCameraPosition then starts from the
    // rig's present place instead of where the last fight ended.
    preToCameraPosition = {};
    Clear();
    // While this stays true CheckLevel returns at once, so without the reset a second fight could
    // not be decided.
    decided_ = false;
    engine::Log::Line(std::string(35, '=') + "StartLevel" + std::string(37, '='));

    // The timers hold a handle, not this, since the stage may be gone when they run. The summon
    // effect comes at 0.5 seconds, half a second ahead of the creature.
    const engine::Handle<LevelParent> self(this);
    TimeUtil::SetTimeout(
        [self] {
            if (LevelParent* stage = self.Get())
                stage->SpawnPlayer();
        },
        kPlayerSpawnSeconds);
    TimeUtil::SetTimeout(
        [self] {
            LevelParent* stage = self.Get();
            if (stage && stage->playerSite && EffectManager::I)
                EffectManager::I->Play(kSummonEffect, stage->playerSite->position(), 1);
        },
        kSummonEffectSeconds);

    const std::size_t records = GameManager::I ? GameManager::I->enemy.size() : 0;
    // The spread sites serve only when there are enough for every record. Three records with two
    // boss sites fall back to enemySite, and records beyond the chosen list's size get no
    // creature.
    const auto& sites = records > 1 && bossSite.size() >= records ? bossSite : enemySite;
    const std::size_t n = std::min(records, sites.size());
    engine::Log::Line("GameManager.I.enemy.Count=" + std::to_string(records));
    engine::Log::Line("len" + std::to_string(n));
    // Without a GameManager n is 0, so the lookup inside the loop is not reached. A missing
    // record, site or creature skips only its own enemy.
    for (std::size_t i = 0; i < n; ++i) {
        const CreatureDb* record = GameManager::I->enemy[i];
        const engine::SceneObject* site = sites[i].Get();
        if (!record || !site)
            continue;
        Creature* e = Spawn(record->Mesh, *site);
        if (!e)
            continue;
        // isPlayer and db are filled in before Init, as in SpawnPlayer; Init takes no arguments,
        // so keep this order.
        e->isPlayer = false;
        e->db = record;
        e->Init();
        enemy.emplace_back(e);
    }
}

// Returns null when the template carries no Creature; the object just made is then destroyed so it
// doesn't linger on the stage. Callers must check the result.
Creature* LevelParent::Spawn(const std::string& mesh, const engine::SceneObject& site) {
    engine::SceneObject& o = world().Instantiate("Creature/Mesh/" + mesh, &gameObject());
    o.SetPosition(site.position());
    o.SetLocalEulerAngles(site.localEulerAngles());
    o.SetLocalScale(kSpawnScale);
    Creature* creature = o.GetComponent<Creature>();
    if (!creature) {
        engine::Log::Line("creature template \"Creature/Mesh/" + mesh + "\" has no Creature");
        o.Destroy();
    }
    return creature;
}

void LevelParent::SpawnPlayer() {
    // Runs from a timer, so the chosen creature is read from the game state now, not as it was at
    // StartLevel.
    const GameManager* state = GameManager::I.Get();
    if (!state || !state->player || !playerSite)
        return;
    Creature* p = Spawn(state->player->Mesh, *playerSite);
    if (!p)
        return;
    player = p;
    p->isPlayer = true;
    p->db = state->player;
    p->Init();
    if (AudioManager::I)
        AudioManager::I->PlayEffect("召唤生物音效", false);
}

// Reach is measured here, at the moment of the call; the push and the effect follow kHitDelay
// later without measuring again. Enemies are pushed in +x and the player's creature in -x, away
// from each other.
void LevelParent::Atk(Creature& from) {
    if (from.isPlayer) {
        // Every enemy in reach is pushed; the hit effect plays once if any is.
        bool anyInReach = false;
        for (const auto& handle : enemy) {
            const Creature* e = handle.Get();
            if (!e || !FightRules::InReach(Gap(*e, from), from.atkDistation))
                continue;
            anyInReach = true;
            PushLater(handle, +1, from.atkDisMin, from.atkDisMax, true);
        }
        if (anyInReach)
            PlayAtkFxLater(from);
        return;
    }
    const Creature* target = player.Get();
    if (!target)
        return;
    const float gap = Gap(from, *target);
    if (!FightRules::InReach(gap, from.atkDistation))
        return;
    PushLater({}, -1, from.atkDisMin, from.atkDisMax, false);
    PlayAtkFxLater(from);
}

// The knock-back is drawn when the hit lands, from the attacker's range, so a hit lands
// even if its attacker is gone by then. An empty target means the player's creature of
// that moment.
void LevelParent::PushLater(engine::Handle<Creature> target, float direction, float min, float max,
                            bool randomSound) {
    const engine::Handle<LevelParent> self(this);
    TimeUtil::SetTimeout(
        [self, target, direction, min, max, randomSound] {
            Creature* struck = target ? target.Get() : nullptr;
            if (!target && self)
                struck = self->player.Get();
            if (!struck)
                return;
            // Added to toPosition rather than assigned, so hits that land close together add up.
            struck->toPosition.x += direction * Creature::KnockBack(min, max);
            PlayHitSound(randomSound ? engine::Random::Range(0, 8) : engine::Random::Range(0, 1));
        },
        kHitDelay);
}

// The effect belongs to the attacker, so unlike the push it is dropped if the attacker is gone
// when the timer runs.
void LevelParent::PlayAtkFxLater(Creature& from) {
    const engine::Handle<Creature> attacker(from);
    TimeUtil::SetTimeout(
        [attacker] {
            if (Creature* c = attacker.Get())
                c->PlayAtkFx();
        },
        kHitDelay);
}

float LevelParent::GetCampDis(const Creature& from) const {
    const Creature* p = player.Get();
    // Before the player's creature is placed there is nobody to walk to.
    return p ? Gap(from, *p) : 1e9f;
}

// Each fight is decided once: a death in the seconds before the clear (the winner
// walking off the edge, a second enemy falling) changes nothing.
void LevelParent::CheckLevel() {
    if (decided_)
        return;
    GameManager* state = GameManager::I.Get();
    const Creature* p = player.Get();
    // The player's death is tested first, so a fight in which both sides have fallen counts as
    // lost.
    if (p && p->isDeath) {
        if (state)
            state->levelRes = false;
    } else {
        // One living enemy leaves the fight open, with decided_ still false. Handles whose
        // creature is gone count as fallen.
        for (const auto& handle : enemy) {
            if (const Creature* e = handle.Get(); e && !e->isDeath)
                return;
        }
        if (state) {
            state->gameStep = GameStep::End;
            state->levelRes = true;
        }
    }
    // Set before the end screen opens, and only once a result stands, so the screen and the clear
    // are started once per fight.
    decided_ = true;
    engine::Log::Line(state && state->levelRes ? "level won" : "level lost");
    OpenEndView();
    Invoke([this] { Clear(); }, kClearSeconds);
}

// Destroys the creatures as well as dropping the handles. It runs both before a fight and some
// seconds after its decision, so it has to cope with an empty stage.
void LevelParent::Clear() {
    if (Creature* p = player.Get())
        p->gameObject().Destroy();
    player.Reset();
    for (const auto& handle : enemy) {
        if (Creature* e = handle.Get())
            e->gameObject().Destroy();
    }
    enemy.clear();
}

// Takes the result from the caller instead of working it out; it neither sets decided_ nor
// schedules a clear.
void LevelParent::EndLevel(bool res) {
    if (GameManager::I)
        GameManager::I->levelRes = res;
    OpenEndView();
}

// A missing end screen is logged; the fight's result stands.
void LevelParent::OpenEndView() {
    if (!ViewManager::I)
        return;
    try {
        ViewManager::I->Open(PageConf::EndView);
    } catch (const std::out_of_range& e) {
        engine::Log::Line(std::string("view ") + PageConf::EndView + " not opened: " + e.what());
    }
}

bool LevelParent::FollowAllowed() const {
    // The hold set by StartLevel keeps the camera still for 5 seconds. After it the camera follows
    // in the Game and End steps, so the closing moments stay in view.
    if (engine::Time::time() < delayMoveCamera || !GameManager::I)
        return false;
    const std::string& step = GameManager::I->gameStep;
    return step == GameStep::Game || step == GameStep::End;
}

void LevelParent::LateUpdate() {
    if (!FollowAllowed() || !mainCamera)
        return;
    mainCamera->SetPosition(toCameraPosition());
}

// More than a getter: each call eases the child's depth and advances preToCameraPosition one step,
// so an extra call per frame would speed the camera up.
engine::Vec3 LevelParent::toCameraPosition() {
    engine::SceneObject* rig = mainCamera.Get();
    const engine::Vec3 current = rig ? rig->position() : engine::Vec3{};
    const Creature* p = player.Get();
    if (!p || enemy.empty())
        return current;
    // The fallen stay in the frame until the stage clears them.
    std::vector<FightRules::Body> bodies;
    for (const auto& handle : enemy) {
        // Only x is filled in, as CameraTarget doesn't read the depth.
        if (const Creature* e = handle.Get())
            bodies.push_back({.x = e->x()});
    }
    const FightRules::CameraAim aim = FightRules::CameraTarget(p->x(), bodies);
    if (engine::SceneObject* child = childCamera.Get()) {
        engine::Vec3 local = child->localPosition();
        // The child sits at negative z, and a larger zoom moves it back: with the furthest enemy 3
        // ahead, zoom is 0.5 and the goal is -10; from 6 ahead it is -20.
        local.z = MoveTowards(local.z, -20 * aim.zoom, kZoomFactor);
        child->SetLocalPosition(local);
    }
    if (preToCameraPosition == engine::Vec3{})
        preToCameraPosition = current;
    preToCameraPosition = {MoveTowards(preToCameraPosition.x, aim.meanX, kFollowFactor),
                           MoveTowards(preToCameraPosition.y, kCameraHeight, kFollowFactor),
                           MoveTowards(preToCameraPosition.z, 0, kFollowFactor)};
    return preToCameraPosition;
}
