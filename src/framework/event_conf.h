/*
 * Gives the events' names as inline static strings, one definition shared by all files that
 * include it. Listeners and emitters meet on the bus by equal text, so both sides should use these
 * constants.
 */
#pragma once

#include <string>

// Names of the events the game raises on the bus.
class EventConf {
  public:
    static inline const std::string RefreshEnvGroup = "RefreshEnvGroup";
    static inline const std::string RefreshEnv = "RefreshEnv";
    static inline const std::string RefreshArena = "RefreshArena";
    static inline const std::string RefreshIcon = "RefreshIcon";
    static inline const std::string RefreshCoin = "RefreshCoin";
    static inline const std::string LevelStart = "LevelStart";
    static inline const std::string LevelEnd = "LevelEnd";
    static inline const std::string DrawStart = "DrawStart";
    static inline const std::string PlayerAtk = "PlayerAtk";
};
