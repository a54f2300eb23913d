/*
 * Checks the lookup from an outline key to a creature's picture and body measurements. The main
 * test walks the outline table and holds each visual to broad size limits and to the geometry that
 * makes it stand on the ground; the others pin two facing directions and the null result for keys
 * that match nothing.
 */
#include "content/creature_visual_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/icon_outline_conf.h"

namespace {

TEST(CreatureVisualDataTest, EveryCreatureOutlineKeyHasAPlausibleBody) {
    int found = 0;
    for (const IconOutlineDb& record : IconOutlineConf::I().list()) {
        SCOPED_TRACE(record.name);
        const CreatureVisual* visual = FindCreatureVisual(record.name);
        // The one outline without a creature: the lookup must give null, and the record stays out
        // of the count below.
        if (record.name == "Spinosaurus") {
            EXPECT_EQ(visual, nullptr) << "belongs to no creature";
            continue;
        }
        ASSERT_NE(visual, nullptr);
        ++found;
        EXPECT_EQ(visual->sprite, "Creature/Icon/" + record.name);
        EXPECT_GT(visual->footRow, 256);
        EXPECT_LT(visual->footRow, 512);
        // The art's larger side is about 2 world units (the drawn letters vary a little);
        // neither side is a sliver.
        const float larger = std::max(visual->bodyWidth, visual->bodyHeight);
        EXPECT_GE(larger, 1.6f);
        EXPECT_LE(larger, 2.2f);
        EXPECT_GT(std::min(visual->bodyWidth, visual->bodyHeight), 0.3f);
        EXPECT_GE(visual->bodyDepth, 0.4f);
        EXPECT_LE(visual->bodyDepth, 1.2f);
        // Standing on y = 0: the box rests on the ground and the sprite's feet meet it.
        EXPECT_NEAR(visual->bodyCenterY, visual->bodyHeight / 2, 1e-5f);
        // The left side is the picture's bottom edge, the right side the height of the empty rows
        // under the feet, negated. With spriteSize 2 and footRow 448, 63 of 512 rows lie below, so
        // the edge must be near -0.246 and spriteLift near 0.754.
        EXPECT_NEAR(visual->spriteLift - visual->spriteSize / 2,
                    -visual->spriteSize * static_cast<float>(511 - visual->footRow) / 512.0f,
                    0.01f);
        EXPECT_LT(std::abs(visual->bodyCenterX), 0.1f);
    }
    // Together with the skipped record this fixes the outline table at 97 entries, so adding or
    // removing an outline means changing this number.
    EXPECT_EQ(found, 96);
}

TEST(CreatureVisualDataTest, KnowsWhichWayAPictureLooks) {
    ASSERT_NE(FindCreatureVisual("Pig"), nullptr);
    EXPECT_EQ(FindCreatureVisual("Pig")->facing, SpriteFacing::Left);
    ASSERT_NE(FindCreatureVisual("Ghost"), nullptr);
    EXPECT_EQ(FindCreatureVisual("Ghost")->facing, SpriteFacing::Viewer);
}

TEST(CreatureVisualDataTest, AnUnknownKeyHasNoVisual) {
    EXPECT_EQ(FindCreatureVisual("NoSuchCreature"), nullptr);
    EXPECT_EQ(FindCreatureVisual(""), nullptr);
}

}  // namespace
