#include "game/game_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "framework/number_text.h"
#include "game/creature_conf.h"
#include "game/level_conf.h"
#include "game/showcase_switch.h"
#include "services/ad_manager.h"

namespace {

engine::Preferences& Prefs() {
    engine::Preferences* prefs = engine::World::Current().services().preferences;
    if (!prefs)
        throw std::logic_error("the world runs without a preference store");
    return *prefs;
}

constexpr int kMaxLevel = GameManager::kMaxLevel;
constexpr float kMaxCoin = GameManager::kMaxCoin;

// A stored value the game will not use as it is: the save is kept aside as it was, the line
// says what is used instead, and that value is written back.
void Mended(const std::string& key, const std::string& stored, const std::string& why,
            const std::string& used) {
    const std::string aside = Prefs().KeepAside();
    engine::Log::Line("save: " + key + " " + stored + " " + why + "; using " + used +
                      (aside.empty() ? "" : "; kept the save as " + aside));
}

float CoinAt() {
    const float value = Prefs().GetFloat("coin", 100);
    if (std::isfinite(value) && value >= 0 && value <= kMaxCoin)
        return value;
    const float used = std::isfinite(value) ? std::clamp(value, 0.0f, kMaxCoin) : 100.0f;
    Mended("coin", ShortFloat(value), "is out of range (0 to 1e12)", ShortFloat(used));
    Prefs().SetFloat("coin", used);
    return used;
}

// A level below 1 has no level record; one near the int limit overflows where the levels
// around it are counted.
int LevelAt() {
    const int value = Prefs().GetInt("level", 1);
    // A level stored as a float past the int range reads as the default; the float shows it.
    const float stored = Prefs().GetFloat("level", 1);
    const bool pastInt = std::fabs(stored - static_cast<float>(value)) > 1;
    if (!pastInt && value >= 1 && value <= kMaxLevel) {
        if (stored == static_cast<float>(value))
            return value;
        // 4.7 was never a level the game saved: read as the nearest, but kept as it was.
        Mended("level", ShortFloat(stored), "is not a whole number", std::to_string(value));
        Prefs().SetInt("level", value);
        return value;
    }
    const int used = (pastInt ? stored > 0 : value > kMaxLevel) ? kMaxLevel : 1;
    Mended("level", pastInt ? ShortFloat(stored) : std::to_string(value),
           "is out of range (1 to " + std::to_string(kMaxLevel) + ")", std::to_string(used));
    Prefs().SetInt("level", used);
    return used;
}

// An upgrade level from the save; one that no button could have bought starts over at 1.
float UpgradeLevelAt(const std::string& key) {
    const float value = Prefs().GetFloat(key, 1);
    if (std::isfinite(value) && value >= 1)
        return value;
    Mended(key, ShortFloat(value), "is not an upgrade level", "1");
    Prefs().SetFloat(key, 1);
    return 1;
}

void LogBalance(const char* why, float change, float balance) {
    engine::Log::Line(std::string(why) + " Coin " + (change >= 0 ? "+" : "") + ShortFloat(change) +
                      " (coin " + ShortFloat(balance) + ")");
}

}  // namespace

void GameManager::setCoin(float value) {
    // A balance past the top would be refused, and kept aside, at the next start.
    _coin = std::min(value, kMaxCoin);
    EventManager::Emit(EventConf::RefreshCoin);
}

void GameManager::Awake() {
    gameObject().DontDestroyOnLoad();
    DownloadData();
    I = this;
    SetIsPldSource([] { return GameManager::I && GameManager::I->IsPld; });
    AdManager::inFight = [] {
        return GameManager::I && GameManager::I->gameStep == GameStep::Game;
    };
    AdManager::I()->Init();
}

void GameManager::DownloadData() {
    setCoin(CoinAt());
    level = LevelAt();
    speedLevel = UpgradeLevelAt("speedLevel");
    attackLevel = UpgradeLevelAt("attackLevel");
    nextUploadTime = engine::Time::time() + 10;
}

void GameManager::UploadData() {
    if (engine::Time::time() < nextUploadTime)
        return;
    nextUploadTime = engine::Time::time() + 10;
    SaveNow();
}

// The upgrades are saved with the coins: they were bought with them.
void GameManager::SaveNow() {
    // Only what the start reads back as it is: anything else would be kept aside as damaged.
    Prefs().SetMany({{"coin", std::clamp(coin(), 0.0f, kMaxCoin)},
                     {"level", std::clamp(level, 1, kMaxLevel)},
                     {"speedLevel", speedLevel},
                     {"attackLevel", attackLevel}});
}

void GameManager::OnApplicationQuit() {
    SaveNow();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused)
        SaveNow();
}

void GameManager::InitLevel() {
    levelData = levels.GetLevel(level);
    engine::Log::Line("INITLEVEL" + std::to_string(levelData->EnemyCreatureIdList.size()) + "|" +
                      std::to_string(levelData->Env) + "|" + std::to_string(levelData->Arena));
    env = levelData->Env;
    EventManager::Emit(EventConf::RefreshEnv);
    arena = levelData->Arena;
    EventManager::Emit(EventConf::RefreshArena);
    envGroup = levelData->EnvGroup;
    EventManager::Emit(EventConf::RefreshEnvGroup);
    player = &CreatureConf::list.at(static_cast<std::size_t>(levelData->PlayerCreatureId));
    icon = player->Icon;
    enemy.clear();
    for (int id : levelData->EnemyCreatureIdList) {
        enemy.push_back(&CreatureConf::list.at(static_cast<std::size_t>(id)));
    }
}

EarnInfo GameManager::GetEarnInfo(const EarnDb& earn) const {
    return GetEarnInfo(earn.Type, earn.Id, earn.Val);
}

EarnInfo GameManager::GetEarnInfo(const std::string& type, int, float val) const {
    EarnInfo info;
    if (type == EarnType::Coin) {
        info.Name = "金币";
        info.Icon = "Money";
        info.Desc = "+" + ShortFloat(val);
    }
    return info;
}

void GameManager::Receive(const EarnDb& earn, float mult) {
    Receive(earn.Type, earn.Id, earn.Val * mult);
}

void GameManager::Receive(const std::string& type, float val) {
    Receive(type, 0, val);
}

void GameManager::Receive(const std::string& type, int, float val) {
    if (type == EarnType::Coin) {
        setCoin(coin() + val);
        LogBalance("Receive", val, coin());
    }
}

void GameManager::Unlock(const UnlockDb& unlock, std::function<void(bool)> callback) {
    if (unlock.Type == UnlockType::Ad) {
        AdManager::I()->ShowVideo(
            [callback = std::move(callback)] {
                if (callback)
                    callback(true);
            },
            "");
        return;
    }
    if (unlock.Type == UnlockType::Coin) {
        bool outcome = false;
        if (coin() >= unlock.Val) {
            setCoin(coin() - unlock.Val);
            LogBalance("Unlock", -unlock.Val, coin());
            outcome = true;
        }
        if (callback)
            callback(outcome);
        return;
    }
    if (unlock.Type == UnlockType::Free) {
        if (callback)
            callback(true);
    }
}
