/*
 * Gives the animation clip names as shared string constants, so that code playing a clip need not
 * repeat the literal.
 */
#pragma once

#include <string>

// Animation clips every creature template plays.
class CreatureClip {
  public:
    static inline const std::string Idle = "Idle";
    static inline const std::string Death = "Death";
    static inline const std::string Atk = "Atk";
    static inline const std::string Forward = "Forward";
    static inline const std::string Back = "Back";
};
