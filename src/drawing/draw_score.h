#pragma once

#include <cstdint>
#include <vector>

#include "drawing/shape_match.h"
#include "engine/vec.h"

class CreatureDb;

// What the last drawing scored and what came of it: the numbers the match decision used and
// the points behind them, in the line frame, so the player can be shown which parts of the
// outline the strokes missed.
struct DrawScore {
    std::uint64_t frame = 0;  // the frame the decision was taken in
    int level = 0;
    float coverage = 0;
    float precision = 0;
    float required = 0;
    int stars = 0;                         // how carefully it was drawn (StarRating)
    bool isPld = false;                    // the test switch was on, so any drawing was kept
    bool accepted = false;                 // the drawn creature fights
    const CreatureDb* drawn = nullptr;     // the creature asked for
    const CreatureDb* summoned = nullptr;  // the creature that fights
    std::vector<engine::Vec3> outline;
    std::vector<bool> covered;  // per outline point
    std::vector<std::vector<engine::Vec3>> strokes;
    std::vector<bool> nearPoints;  // per drawn point, strokes in order

    // The points and their flags, from the same rule that counts the scores.
    static DrawScore Measure(const std::vector<ShapeMatch::Stroke>& strokes,
                             ShapeMatch::Stroke outline, float tolerance);

    // Both scores reached the pass line, whatever the test switch says.
    bool Reached() const;

    // A score in whole percents, rounded down, so a score shown at the pass line has reached
    // it (0.4999 reads 49, not 50). The slack of 1e-5 percent absorbs the float's last bit,
    // so a logged 0.29 (stored as 0.28999999) still reads 29.
    static int Percent(float score);
};
