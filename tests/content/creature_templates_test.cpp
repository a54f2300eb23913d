/*
 * Builds a creature from each named row of the creature table in a test world and checks that it
 * has the parts a fight needs, then looks for the sound files behind the idle voices. The template
 * test registers the templates first, instantiates them one at a time under their "Creature/Mesh/"
 * key and destroys each before the next. One log capture spans the whole loop, so its
 * missing-asset checks come last and cover all rows together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/creature.h"
#include "content/creature_templates.h"
#include "engine/asset_root.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "game/creature_conf.h"
#include "support/service_world.h"

namespace {

// Every row of the creature table can fight: its template builds with a picture, the five
// clips, a body and a hidden marker, and nothing is reported missing.
TEST(CreatureTemplates, EveryCreatureOfTheTableHasAFightingTemplate) {
    engine::Resources::SetAssetRoot(engine::AssetPath(""));
    engine::LogCapture log;
    ServiceWorld env;
    content::RegisterCreatureTemplates(env.world);
    int built = 0;
    for (const CreatureDb& record : CreatureConf::list) {
        // A row with an empty Mesh has no template to build; the count after the loop allows for
        // one such row.
        if (record.Mesh.empty())
            continue;
        SCOPED_TRACE(record.Mesh);
        engine::SceneObject& o = env.world.Instantiate("Creature/Mesh/" + record.Mesh);
        const Creature* c = o.GetComponent<Creature>();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->animator);
        for (const char* clip : {"Idle", "Forward", "Back", "Atk", "Death"})
            EXPECT_GT(c->animator->GetClipLength(clip), 0) << clip;
        EXPECT_NEAR(c->animator->GetClipLength("Atk"), 1, 0.2);
        // The picture is looked up on the object that holds the animator, whereas the collider is
        // looked up on the creature's root.
        const auto* sprite = c->animator->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->sprite.has_value());
        const auto* box = o.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_GT(box->size.z, 0.3f);
        ASSERT_TRUE(c->txtPlayer);
        EXPECT_FALSE(c->txtPlayer->activeSelf());
        ASSERT_TRUE(c->atkFx);
        EXPECT_FALSE(c->atkFx->activeSelf());
        o.Destroy();
        ++built;
    }
    // One less than the table size: exactly one row may have an empty Mesh. A second blank row
    // would lower the count and fail here instead of being skipped unnoticed.
    EXPECT_EQ(built, static_cast<int>(CreatureConf::list.size()) - 1);
    EXPECT_FALSE(log.Contains("no sprite")) << log.lines().front();
    EXPECT_FALSE(log.Contains("not found"));
    EXPECT_FALSE(log.Contains("no fighting visual"));
}

TEST(CreatureTemplates, IdleVoicesAreClipsThatExist) {
    for (const CreatureDb& record : CreatureConf::list) {
        const std::string voice = content::IdleAudioOf(record.Mesh);
        // An empty name means the creature has no idle voice, which is allowed; only a named clip
        // must have its .ogg file.
        if (voice.empty())
            continue;
        SCOPED_TRACE(record.Mesh);
        EXPECT_TRUE(std::filesystem::exists(engine::AssetPath("Audio/" + voice + ".ogg")));
    }
}

}  // namespace
