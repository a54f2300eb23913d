#include "app/state_dump.h"

#include <fstream>
#include <optional>
#include <string>

#include "battle/creature.h"
#include "battle/level_parent.h"
#include "drawing/draw_frame.h"
#include "engine/log.h"
#include "game/game_manager.h"

namespace app {

namespace {

nlohmann::ordered_json CreatureState(const Creature& c) {
    std::string clip = c.curClipName;
    if (const engine::Animator* animator = c.animator.Get())
        clip = animator->currentClipName(0);
    return {{"x", c.x()}, {"clip", clip}, {"dead", c.isDeath}};
}

// The fight while one exists: its creatures and where the camera looks from.
std::optional<nlohmann::ordered_json> BattleSnapshot() {
    const LevelParent* stage = LevelParent::I.Get();
    if (!stage)
        return std::nullopt;
    const Creature* player = stage->player.Get();
    nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
    for (const auto& handle : stage->enemy) {
        if (const Creature* e = handle.Get())
            enemies.push_back(CreatureState(*e));
    }
    if (!player && enemies.empty())
        return std::nullopt;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["player"] = player ? CreatureState(*player) : nlohmann::ordered_json();
    j["enemies"] = enemies;
    const engine::SceneObject* rig = stage->mainCamera.Get();
    const engine::SceneObject* child = stage->childCamera.Get();
    j["camera"] = {{"x", rig ? rig->position().x : 0.0f},
                   {"z", child ? child->localPosition().z : 0.0f}};
    return j;
}

}  // namespace

nlohmann::ordered_json StateSnapshot() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    GameManager* gm = GameManager::I.Get();
    if (!gm)
        return j;
    j["coin"] = gm->coin();
    j["level"] = gm->level;
    j["gameStep"] = gm->gameStep;
    j["levelRes"] = gm->levelRes;
    j["player"] = gm->player ? nlohmann::ordered_json(gm->player->Id) : nlohmann::ordered_json();
    nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
    for (const CreatureDb* e : gm->enemy)
        enemies.push_back(e->Id);
    j["enemy"] = enemies;
    j["env"] = gm->env;
    j["arena"] = gm->arena;
    j["envGroup"] = gm->envGroup;
    j["speedLevel"] = gm->speedLevel;
    j["attackLevel"] = gm->attackLevel;
    // Where the line frame lies on the 750 x 1334 canvas while the draw view shows.
    if (const auto frame = DrawFrameOnCanvas()) {
        j["drawFrame"] = {
            {"originX", frame->originX}, {"originY", frame->originY}, {"scale", frame->scale}};
    }
    if (auto battle = BattleSnapshot())
        j["battle"] = *battle;
    return j;
}

bool WriteStateDump(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out)
        out << StateSnapshot().dump(2) << '\n';
    if (!out) {
        engine::Log::Line("could not write the state dump to " + file);
        return false;
    }
    return true;
}

}  // namespace app
