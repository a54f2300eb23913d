#pragma once

#include <string>

class CreatureDb;

// The name a player reads for a creature, in the current language: what its picture shows
// ("Teddy Bear", "泰迪熊"). The record's Name stays the key of tables, saves and logs and is
// never shown. A creature without a name in the localization table reads "?" (one log line
// per term), so no key reaches the screen.
std::string CreatureDisplayName(const CreatureDb& creature);
// The same by id; "?" for an id that is no creature.
std::string CreatureDisplayName(int id);

// The localization term holding a creature's display names.
std::string CreatureNameTerm(const CreatureDb& creature);
