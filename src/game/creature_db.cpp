/*
 * Stores a creature's values and draws the four that vary: each reader hands its own range to
 * Within, which picks between the first two entries. Two reads can differ, so a caller that needs
 * the same value twice must keep it.
 */
#include "game/creature_db.h"

#include <utility>

#include "engine/random.h"

namespace {

// A range needs two entries; at() throws std::out_of_range for a shorter one.
float Within(const std::vector<float>& range) {
    return engine::Random::Range(range.at(0), range.at(1));
}

}  // namespace

CreatureDb::CreatureDb(int id, std::string name, std::string icon, std::string mesh, float speed,
                       float atkDistation, std::vector<float> atkDisRange,
                       std::vector<float> atkSpaceRange, std::vector<float> siteDisRange,
                       std::vector<float> siteSpaceRange)
    : Id(id),
      Name(std::move(name)),
      Icon(std::move(icon)),
      Mesh(std::move(mesh)),
      Speed(speed),
      AtkDistation(atkDistation),
      AtkDisRange(std::move(atkDisRange)),
      AtkSpaceRange(std::move(atkSpaceRange)),
      SiteDisRange(std::move(siteDisRange)),
      SiteSpaceRange(std::move(siteSpaceRange)) {}

float CreatureDb::AtkDis() const {
    return Within(AtkDisRange);
}
float CreatureDb::AtkSpace() const {
    return Within(AtkSpaceRange);
}
float CreatureDb::SiteDis() const {
    return Within(SiteDisRange);
}
float CreatureDb::SiteSpace() const {
    return Within(SiteSpaceRange);
}
