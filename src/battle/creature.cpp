/*
 * Drives a fighter through a target position: steering or the enemy loop moves toPosition in
 * Update, and LateUpdate eases the object towards it. Init sets that target and the first wait, so
 * it has to run before the fighter is updated in a fight. An attack starts its clip, waits for the
 * landing delay and then hands the hit to LevelParent. Clip changes go through PlayAni, which also
 * sets the time before which steering leaves the clip alone.
 */
#include "battle/creature.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/fight_rules.h"
#include "battle/level_parent.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/event_conf.h"
#include "framework/event_subscription.h"
#include "game/creature_clip.h"
#include "game/game_manager.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"

namespace {

float SpeedLevel() {
    return GameManager::I ? GameManager::I->speedLevel : 1;
}

float AttackLevel() {
    return GameManager::I ? GameManager::I->attackLevel : 1;
}

}  // namespace

float Creature::Now() {
    return engine::Time::time();
}

float Creature::FrameTime() {
    return engine::Time::deltaTime();
}

float Creature::speed() const {
    return FightRules::Speed(basicSpeed, SpeedLevel());
}

float Creature::KnockBack(float min, float max) {
    return FightRules::KnockBack(engine::Random::Range(min, max), AttackLevel());
}

float Creature::atkDis() const {
    return KnockBack(atkDisMin, atkDisMax);
}

float Creature::atkSpace() const {
    return engine::Random::Range(atkSpaceMin, atkSpaceMax);
}

float Creature::siteDis() const {
    return engine::Random::Range(siteDisMin, siteDisMax);
}

// Like the other ranges here, this draws a new number at each call, so a caller that needs the
// same value twice must keep it.
float Creature::siteSpace() const {
    return engine::Random::Range(siteSpaceMin, siteSpaceMax);
}

bool Creature::isCheckClip() const {
    return Now() > nextCheckClipTime;
}

float Creature::BodyDepth(int axis) const {
    const engine::BoxCollider* box = boxCollider.Get();
    // The cached handle is empty until Start has run, so the collider is looked up here. With none
    // at all the depth is 0.
    if (!box)
        box = gameObject().GetComponent<engine::BoxCollider>();
    const float size = box ? box->size.z : 0;
    const engine::Vec3 scale = gameObject().localScale();
    // A z size of 2 under an x scale of 0.5 gives 1 for axis 0.
    return size * (axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z);
}

engine::Vec3 Creature::Forward() const {
    const engine::Vec3 f = gameObject().localToWorld().TransformVector({0, 0, 1});
    const float length = f.Length();
    // An object scaled to nothing has no direction; the zero vector avoids dividing by zero.
    return length > 0 ? f * (1 / length) : engine::Vec3{};
}

void Creature::Start() {
    boxCollider = gameObject().GetComponent<engine::BoxCollider>();
    PlayAni(CreatureClip::Idle, kClipCheckDelay, true);
}

void Creature::Init() {
    if (txtPlayer)
        txtPlayer->SetActive(isPlayer);
    // The listener check keeps a repeated Init from subscribing a second time. After OnDisable has
    // reset it, only another Init makes the player attack again.
    if (isPlayer && !attackListener_)
        attackListener_ =
            EventSubscription(EventConf::PlayerAtk, EventCallBack<>::Of(this, &Creature::Atk));
    // The player's creature comes kPlayerSpawnSeconds into the fight; its wait ends with the
    // enemies', as the walk buttons show, so that holding one walks at once.
    const float wait =
        isPlayer ? kWaitAfterInit - LevelParent::kPlayerSpawnSeconds : kWaitAfterInit;
    aiNextHandleTime = Now() + wait;
    // The target starts where the object stands, otherwise LateUpdate would pull it towards an old
    // target.
    toPosition = gameObject().position();
}

void Creature::OnDisable() {
    attackListener_.Reset();
}

void Creature::PlayAni(const std::string& name, float delayCheck, bool isMust) {
    // A clip already playing is left alone, and so is its nextCheckClipTime, unless isMust forces
    // a restart.
    if (!isMust && curClipName == name)
        return;
    curClipName = name;
    engine::Animator* player = animator.Get();
    if (player)
        player->Play(name, 0, 0);
    const FightRules::Vibration buzz = FightRules::VibrationFor(name);
    if (buzz != FightRules::Vibration::None && DeviceManager::I) {
        if (buzz == FightRules::Vibration::Short)
            DeviceManager::I->VibrateShort();
        else
            DeviceManager::I->VibrateLong();
    }
    // Without an animator the clip count is taken as 1.
    delayCheck = FightRules::ClipHoldSeconds(
        name, delayCheck, player ? static_cast<int>(player->currentClipCount(0)) : 1);
    // The idle sound is asked for at most once in 10 seconds, however often the creature falls
    // back to Idle.
    if (name == CreatureClip::Idle && !idleAudio.empty() && Now() > nextIdleAudio) {
        nextIdleAudio = Now() + 10;
        if (AudioManager::I)
            AudioManager::I->PlayEffect(idleAudio, false);
    }
    nextCheckClipTime = Now() + delayCheck;
}

void Creature::Update() {
    // Death stops decisions and steering only; LateUpdate still runs, so the body goes on sinking.
    if (!GameManager::I || !GameManager::I->gameStatus || isDeath)
        return;
    if (isPlayer)
        SteerPlayer();
    else
        RunEnemyLoop();
}

void Creature::SteerPlayer() {
    if (aiNextHandleTime > Now())
        return;
    const GameManager& state = *GameManager::I;
    if (!state.isDownBtnLeft && !state.isDownBtnRight) {
        if (isCheckClip())
            PlayAni(CreatureClip::Idle);
        return;
    }
    // The hold time delays only the clip; the target below moves in every frame a button is down.
    if (isCheckClip())
        PlayAni(state.isDownBtnRight ? CreatureClip::Forward : CreatureClip::Back);
    toPosition.x += speed() * FrameTime() * (state.isDownBtnLeft ? -1.0f : 1.0f);
    const LevelParent* stage = LevelParent::I.Get();
    if (!stage)
        return;
    // The fallen too: a body stands where it fell until the stage clears it.
    std::vector<FightRules::Body> enemies;
    for (const auto& handle : stage->enemy) {
        if (const Creature* e = handle.Get())
            enemies.push_back({e->x(), e->BodyDepth(0)});
    }
    // The limit is put on the target after the step and before LateUpdate, so the object is never
    // led past it.
    toPosition.x = FightRules::PlayerLimit(toPosition.x, BodyDepth(0), enemies);
}

void Creature::RunEnemyLoop() {
    // Until aiNextHandleTime the last decision is carried out, and once aiNextAniTime has passed
    // the rest of that time is spent idle. An attack with a 2.5 second space plays for 2 seconds
    // and idles for 0.5.
    if (aiNextHandleTime > Now()) {
        if (aiNextAniTime < Now()) {
            PlayAni(CreatureClip::Idle);
            return;
        }
        const engine::Vec3 step = Forward() * (speed() * FrameTime());
        if (curClipName == CreatureClip::Forward)
            toPosition = toPosition + step;
        else if (curClipName == CreatureClip::Back)
            toPosition = toPosition - step;
        return;
    }
    if (LevelParent::I)
        Decide();
}

void Creature::Decide() {
    const float d = LevelParent::I->GetCampDis(*this);
    const float now = Now();
    if (FightRules::InReach(d, atkDistation)) {
        PlayAni(CreatureClip::Atk);
        aiNextAniTime = now + 2;
        aiNextHandleTime = now + atkSpace();
        Atk();
        return;
    }
    // The walk's length is drawn before the side.
    const float walk = siteDis();
    const float side = engine::Random::Value();
    const FightRules::EnemyWalk move = FightRules::DecideEnemyWalk(d, walk, side, x(), arenaRadius);
    PlayAni(move.forward ? CreatureClip::Forward : CreatureClip::Back);
    // The walk ends at whichever time comes first. A distance of 1.2 at speed 2 would take 0.6
    // seconds, but a siteSpace of 0.3 brings the next decision after 0.3.
    aiNextAniTime = now + move.distance / speed();
    aiNextHandleTime = now + siteSpace();
}

void Creature::Atk() {
    // For an enemy, Decide has just started this clip, so the call returns early and the landing
    // delay comes from the hold time set there. The 1 second passed here counts only when the clip
    // changes, as on a player's press from Idle.
    PlayAni(CreatureClip::Atk, 1, false);
    const float delay = FightRules::AttackLandingDelay(nextCheckClipTime, Now());
    Invoke([this] { LandAtk(); }, delay);
}

void Creature::LandAtk() {
    // The stage is checked again because it may have gone during the delay.
    if (LevelParent::I)
        LevelParent::I->Atk(*this);
}

void Creature::PlayAtkFx() {
    engine::SceneObject* fx = atkFx.Get();
    if (!fx)
        return;
    // Switching off first gives an effect that is still active a fresh activation.
    fx->SetActive(false);
    fx->SetActive(true);
}

void Creature::LateUpdate() {
    // The target is tested, not the object, so a creature pushed out dies before its body has got
    // there.
    if (FightRules::OutsideArena(toPosition.x, arenaRadius)) {
        toPosition.y -= FrameTime();
        // The target stays outside from then on, so the flag keeps Death to a single call.
        if (!isDeath)
            Death();
    }
    const engine::Vec3 p = gameObject().position();
    // Each call covers 0.15 of the gap left: a gap of 1 becomes 0.85, then 0.7225.
    gameObject().SetPosition(p + (toPosition - p) * kFollowFactor);
}

void Creature::Death() {
    // Set before CheckLevel, so this creature already counts as dead when the stage looks.
    isDeath = true;
    PlayAni(CreatureClip::Death);
    if (LevelParent::I)
        LevelParent::I->CheckLevel();
}
