#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/creature_db.h"
#include "game/earn_db.h"
#include "game/game_step.h"
#include "game/level_conf.h"
#include "game/level_db.h"
#include "game/unlock_db.h"

// The game's state record: coins, level, step, the current level's creatures and
// surroundings, upgrade levels and drawing tuning. Lives for the whole run.
class GameManager : public engine::Component {
  public:
    static inline engine::Handle<GameManager> I;

    // Tuning values; the stage data may set them before the object wakes.
    float DrawLinePointDistance = 5;
    float DrawMatch = 0.5f;
    float DrawLineWidth = 0.1f;
    float DrawLineVibrateRate = 0.5f;
    float DrawLineCheckDistance = 40;
    bool IsPld = false;
    bool IsShowMeshIcon = true;
    // The test tuning dialog's choices, kept for this game from one opening to the next:
    // which group of battle controls shows (true the second), the two interval rates, and
    // whether the dialog has opened yet.
    bool IsShowButton = true;
    float atkSpaceRate = 1;
    float moveSpaceRate = 1;
    bool envDialogOpened = false;

    bool gameStatus = false;
    std::string gameStep = GameStep::Load;
    // Beyond these a level or a balance is no longer one the game can show or add to: the
    // top level is played again, and coins past the top balance are not counted.
    static constexpr int kMaxLevel = 99999999;
    static constexpr float kMaxCoin = 1e12f;

    int level = 1;
    // This game's levels; their surroundings are rolled at the first InitLevel.
    LevelConf levels;
    std::shared_ptr<LevelDb> levelData;
    bool levelRes = false;
    const CreatureDb* player = nullptr;
    std::vector<const CreatureDb*> enemy;
    int envGroup = -1;
    int env = 0;
    int arena = 0;
    std::string icon;
    bool isDownBtnLeft = false;
    bool isDownBtnRight = false;
    float speedLevel = 1;
    float attackLevel = 1;
    float nextUploadTime = 0;

    // The balance; every write tells the coin display ("RefreshCoin").
    float coin() const { return _coin; }
    void setCoin(float value);

    void DownloadData();
    // Saves coins and level, at most once per 10 s of game time.
    void UploadData();
    // Saves at once, whatever the throttle says: the game is closing or going away.
    void SaveNow();
    void InitLevel();

    EarnInfo GetEarnInfo(const EarnDb& earn) const;
    EarnInfo GetEarnInfo(const std::string& type, int id, float val) const;
    void Receive(const EarnDb& earn, float mult);
    void Receive(const std::string& type, float val);
    void Receive(const std::string& type, int id, float val);
    void Unlock(const UnlockDb& unlock, std::function<void(bool)> callback);

  protected:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

  private:
    float _coin = 0;
};
