#pragma once

#include <string>
#include <vector>

#include "battle/creature.h"
#include "battle/level_parent.h"
#include "content/creature_templates.h"
#include "engine/asset_root.h"
#include "engine/resources.h"
#include "framework/view_manager.h"
#include "game/creature_conf.h"
#include "game/game_manager.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"
#include "support/service_world.h"

// A stand-in world with the game state, the real creature templates and a battle stage
// with one player site at x = -4 and enemy sites at 4 and 6.2. "UI/View/EndView" is a
// template that counts how often it is opened.
class BattleFixture {
  public:
    ServiceWorld env;
    GameManager* state = nullptr;
    LevelParent* stage = nullptr;
    int endViewsOpened = 0;

    BattleFixture() {
        previousPlatform_ = AdManager::defaultPlatform;
        AdManager::defaultPlatform = ::Platform::NoAD;
        engine::Resources::SetAssetRoot(engine::AssetPath(""));
        env.world.CreateObject("AudioManager").AddComponent<AudioManager>();
        env.world.CreateObject("DeviceManager").AddComponent<DeviceManager>();
        content::RegisterCreatureTemplates(env.world);
        env.world.RegisterTemplate("UI/View/EndView",
                                   [this](engine::SceneObject&) { ++endViewsOpened; });
        env.world.CreateObject("ViewManager").AddComponent<ViewManager>();
        state = &env.world.CreateObject("GameManager").AddComponent<GameManager>();
        state->gameStatus = true;
        state->gameStep = "Game";
        BuildStage();
    }
    ~BattleFixture() { AdManager::defaultPlatform = previousPlatform_; }
    BattleFixture(const BattleFixture&) = delete;
    BattleFixture& operator=(const BattleFixture&) = delete;

    // Player and enemies by table id; starts the fight and waits until the player stands.
    void Fight(int playerId, std::vector<int> enemyIds) {
        state->player = &CreatureConf::list.at(static_cast<std::size_t>(playerId));
        state->enemy.clear();
        for (int id : enemyIds)
            state->enemy.push_back(&CreatureConf::list.at(static_cast<std::size_t>(id)));
        stage->StartLevel();
        env.StepSeconds(LevelParent::kPlayerSpawnSeconds + 0.05);
    }
    Creature& player() const { return *stage->player; }
    Creature& enemy(int i) const { return *stage->enemy.at(static_cast<std::size_t>(i)); }
    // Places a creature at once: its target and its position.
    static void Place(Creature& c, float x) {
        c.toPosition.x = x;
        engine::Vec3 p = c.gameObject().position();
        p.x = x;
        c.gameObject().SetPosition(p);
    }
    // Moves every creature's waiting time into the past, so they act at the next tick.
    void SkipWait() {
        for (Creature* c : all())
            c->aiNextHandleTime = static_cast<float>(env.now());
    }
    std::vector<Creature*> all() const {
        std::vector<Creature*> out;
        if (Creature* p = stage->player.Get())
            out.push_back(p);
        for (const auto& e : stage->enemy) {
            if (Creature* c = e.Get())
                out.push_back(c);
        }
        return out;
    }

  private:
    void BuildStage() {
        engine::SceneObject& root = env.world.CreateObject("LevelParent");
        stage = &root.AddComponent<LevelParent>();
        engine::SceneObject& playerSite = env.world.CreateObject("PlayerSite", &root);
        playerSite.SetLocalPosition({-4, 0, 0});
        playerSite.SetLocalEulerAngles({0, 90, 0});
        stage->playerSite = playerSite;
        for (float x : {4.0f, 6.2f}) {
            engine::SceneObject& site = env.world.CreateObject("EnemySite", &root);
            site.SetLocalPosition({x, 0, 0});
            site.SetLocalEulerAngles({0, -90, 0});
            stage->enemySite.emplace_back(site);
        }
        engine::SceneObject& rig = env.world.CreateObject("MainCamera");
        rig.SetLocalPosition({0, 3, 0});
        engine::SceneObject& child = env.world.CreateObject("Camera", &rig);
        child.SetLocalPosition({0, 0, -20});
        stage->mainCamera = rig;
        stage->childCamera = child;
    }

    ::Platform previousPlatform_;
};
