#include "app/state_dump.h"

#include <fstream>

#include "drawing/draw_frame.h"
#include "engine/log.h"
#include "game/game_manager.h"

namespace app {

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
