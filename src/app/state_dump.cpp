#include "app/state_dump.h"

#include <optional>
#include <string>

#include "app/reachable_controls.h"
#include "battle/creature.h"
#include "battle/level_parent.h"
#include "drawing/draw_canvas.h"
#include "drawing/draw_frame.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/output_file.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "framework/dialog_manager.h"
#include "framework/number_text.h"
#include "game/creature_display_name.h"
#include "game/game_manager.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"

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

// The switches of the settings dialog and the language; null where the manager is absent.
void AddSettings(nlohmann::ordered_json& j) {
    const AudioManager* audio = AudioManager::I.Get();
    const DeviceManager* device = DeviceManager::I.Get();
    j["musicMuted"] =
        audio ? nlohmann::ordered_json(audio->musicMuted()) : nlohmann::ordered_json();
    j["effectMuted"] =
        audio ? nlohmann::ordered_json(audio->effectMuted()) : nlohmann::ordered_json();
    j["vibrateEnable"] =
        device ? nlohmann::ordered_json(device->vibrateEnable) : nlohmann::ordered_json();
    j["language"] = engine::Localization::Shared().currentLanguage();
}

// The open dialogs' resource paths, bottom to top.
nlohmann::ordered_json OpenDialogs() {
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    if (const DialogManager* dialogs = DialogManager::I.Get()) {
        for (const DialogItemDb& item : dialogs->list) {
            if (!item.isClosed)
                paths.push_back(item.url);
        }
    }
    return paths;
}

// The buttons and toggles that a press at their centre would reach now, in scene order.
nlohmann::ordered_json Controls(const engine::World& world) {
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const engine::SceneObject* control : ReachableControls(world))
        names.push_back(control->name());
    return names;
}

// What the player reads for the creature, in the current language; null without one.
nlohmann::ordered_json NameOrNull(const CreatureDb* creature) {
    return creature ? nlohmann::ordered_json(CreatureDisplayName(*creature))
                    : nlohmann::ordered_json();
}

// The strokes on the canvas, and what the last match decision used once there was one.
void AddDrawing(nlohmann::ordered_json& j) {
    const DrawCanvas* canvas = DrawCanvas::I.Get();
    j["strokes"] = canvas ? canvas->lineList.size() : 0;
    if (!canvas || !canvas->lastScore)
        return;
    const DrawScore& score = *canvas->lastScore;
    // With the digits of the log line "当前关卡：...", so the two read alike.
    const auto logged = [](float v) { return std::stod(ShortFloat(v)); };
    j["lastScore"] = {{"coverage", logged(score.coverage)},
                      {"precision", logged(score.precision)},
                      {"required", logged(score.required)},
                      {"accepted", score.accepted},
                      {"stars", score.stars},
                      {"drawnName", NameOrNull(score.drawn)},
                      {"summonedName", NameOrNull(score.summoned)}};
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
    AddSettings(j);
    j["dialogs"] = OpenDialogs();
    j["controls"] = Controls(gm->world());
    // Where the line frame lies on the 750 x 1334 canvas while the draw view shows.
    if (const auto frame = DrawFrameOnCanvas()) {
        j["drawFrame"] = {
            {"originX", frame->originX}, {"originY", frame->originY}, {"scale", frame->scale}};
    }
    AddDrawing(j);
    if (auto battle = BattleSnapshot())
        j["battle"] = *battle;
    return j;
}

bool WriteStateDump(const std::string& file) {
    const std::string why = engine::WriteWholeFile(file, StateSnapshot().dump(2) + '\n');
    if (!why.empty()) {
        engine::Log::Error("cannot write the state dump to " + file + ": " + why);
        return false;
    }
    return true;
}

}  // namespace app
