/*
 * Turns a creature record or id into on-screen text: an id leads to its record, whose Name forms a
 * term such as "Creature.Bat" for the shared localization table.
 */
#include "game/creature_display_name.h"

#include <cstddef>

#include "engine/localization.h"
#include "engine/log.h"
#include "game/creature_conf.h"
#include "game/creature_db.h"

namespace {

constexpr const char* kUnnamed = "?";

}  // namespace

std::string CreatureNameTerm(const CreatureDb& creature) {
    return "Creature." + creature.Name;
}

std::string CreatureDisplayName(const CreatureDb& creature) {
    const engine::Localization& table = engine::Localization::Shared();
    const std::string term = CreatureNameTerm(creature);
    // An empty Name, as in the placeholder record, would give the bare term "Creature.".
    if (creature.Name.empty() || !table.HasTerm(term)) {
        // Translate logs an unknown term once and would hand the key back: show none.
        (void)table.Translate(term);
        return kUnnamed;
    }
    return table.Translate(term);
}

std::string CreatureDisplayName(int id) {
    // Id 0 is the placeholder; negatives stop here too, before the cast could wrap them.
    if (id <= 0 || static_cast<std::size_t>(id) >= CreatureConf::list.size())
        return kUnnamed;
    return CreatureDisplayName(CreatureConf::list[static_cast<std::size_t>(id)]);
}
