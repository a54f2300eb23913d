// A boss level's two enemies stand side by side, each picture whole on screen, for the
// seconds the camera holds its first framing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "battle/creature.h"
#include "battle/level_parent.h"
#include "content/creature_visual_data.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/creature_conf.h"
#include "ui/draw_session.h"

namespace {

// The widest creature picture (its opaque box) at the scale the stage spawns creatures at.
float WidestPicture(float scale) {
    float widest = 0;
    for (const int id : CreatureConf::allIdList) {
        const CreatureDb& c = CreatureConf::list[static_cast<std::size_t>(id)];
        if (const CreatureVisual* v = FindCreatureVisual(c.Mesh))
            widest = std::max(widest, v->bodyWidth * scale);
    }
    return widest;
}

TEST(BossLayout, TwoEnemiesStandApartAndWholeInTheFirstFraming) {
    app::SessionConfig config;
    config.memoryPreferences = true;
    config.testFeatures = true;  // any drawing fights
    DrawSession s(config, 5);
    s.DrawUntil(14);
    s.Lift();
    ASSERT_TRUE(s.Tap("BtnAttack"));
    s.Step();
    ASSERT_TRUE(LevelParent::I);
    const LevelParent& stage = *LevelParent::I;
    ASSERT_EQ(stage.enemy.size(), 2u) << "every fifth level brings two";
    ASSERT_TRUE(stage.enemy[0] && stage.enemy[1]);
    const float scale = stage.enemy[0]->gameObject().localScale().x;
    const float widest = WidestPicture(scale);
    ASSERT_GT(widest, 3.0f) << "the pictures are measured";

    // Whichever two creatures come, their pictures do not overlap.
    EXPECT_GE(std::abs(stage.enemy[1]->x() - stage.enemy[0]->x()), widest);

    const auto* camera = stage.childCamera->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const float screenWidth = engine::ScreenSize(s.world()).x;
    // Enemies wait their first seconds, so the held framing is what the player sees of them.
    for (int frame = 0; frame < 60 * static_cast<int>(LevelParent::kCameraHoldSeconds) - 2;
         ++frame) {
        for (std::size_t i = 0; i < stage.enemy.size(); ++i) {
            const Creature* e = stage.enemy[i].Get();
            ASSERT_NE(e, nullptr);
            const engine::Vec3 at = e->gameObject().position();
            const float left = camera->WorldToScreenPoint({at.x - widest / 2, at.y, at.z}).x;
            const float right = camera->WorldToScreenPoint({at.x + widest / 2, at.y, at.z}).x;
            ASSERT_GE(left, 0) << "enemy " << i << " at frame " << frame;
            ASSERT_LE(right, screenWidth) << "enemy " << i << " at frame " << frame;
        }
        s.Step();
    }
}

}  // namespace
