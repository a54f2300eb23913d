#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/env_screen.h"
#include "battle/variant_parent.h"
#include "content/battle_stage.h"
#include "engine/asset_root.h"
#include "engine/resources.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "game/game_manager.h"
#include "services/ad_manager.h"
#include "support/service_world.h"

namespace {

// The main stage's surroundings over a game state whose indices the test sets.
class VariantParentTest : public testing::Test {
  protected:
    VariantParentTest() {
        previousPlatform_ = AdManager::defaultPlatform;
        AdManager::defaultPlatform = ::Platform::NoAD;
        engine::Resources::SetAssetRoot(engine::AssetPath(""));
        state = &env.world.CreateObject("GameManager").AddComponent<GameManager>();
    }
    ~VariantParentTest() override { AdManager::defaultPlatform = previousPlatform_; }

    void Build(int envIndex, int arena, int envGroup) {
        state->env = envIndex;
        state->arena = arena;
        state->envGroup = envGroup;
        content::BuildBattleStage(env.world);
        env.Step();
    }
    // The names of the shown variants of a holder, in child order.
    static std::vector<std::string> Shown(const VariantParent& holder) {
        std::vector<std::string> names;
        for (const auto& v : holder.list) {
            if (v && v->activeSelf())
                names.push_back(v->name());
        }
        return names;
    }

    ServiceWorld env;
    GameManager* state = nullptr;
    ::Platform previousPlatform_;
};

using Names = std::vector<std::string>;

TEST_F(VariantParentTest, TheLevelsIndicesShowOneVariantEachAndMinusOneShowsNone) {
    Build(-1, 1, 5);
    ASSERT_TRUE(EnvParent::I && ArenaParent::I && EnvGroupParent::I && EnvScreen::I);
    EXPECT_EQ(EnvParent::I->list.size(), 2u);
    EXPECT_EQ(ArenaParent::I->list.size(), 3u);
    EXPECT_EQ(EnvGroupParent::I->list.size(), 6u);
    EXPECT_EQ(Shown(*EnvParent::I), Names{});
    EXPECT_EQ(Shown(*ArenaParent::I), Names{"arena_1"});
    EXPECT_EQ(Shown(*EnvGroupParent::I), Names{"envgroup_5"});
    // The holders' lists are their children in child order, as the dialog names them.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(EnvGroupParent::I->list[static_cast<std::size_t>(k)].Get(),
                  &EnvGroupParent::I->gameObject().GetChild(k));
}

TEST_F(VariantParentTest, EachEventRefreshesOnlyItsOwnSet) {
    Build(0, 0, 2);
    state->arena = 2;
    state->env = 1;  // changed, but not announced
    EventManager::Emit(EventConf::RefreshArena);
    EXPECT_EQ(Shown(*ArenaParent::I), Names{"arena_2"});
    EXPECT_EQ(Shown(*EnvParent::I), Names{"env_0"});
    EXPECT_EQ(Shown(*EnvGroupParent::I), Names{"envgroup_2"});
    state->envGroup = 9;  // beyond the list: none
    EventManager::Emit(EventConf::RefreshEnvGroup);
    EXPECT_EQ(Shown(*EnvGroupParent::I), Names{});
}

// The holders never unsubscribe; once their stage is gone the events must find nobody.
TEST_F(VariantParentTest, EventsAfterTheHoldersAreGoneCallNothing) {
    Build(0, 0, 0);
    for (const char* name : {"EnvParent", "ArenaParent", "EnvGroupParent"})
        env.world.FindObject(name)->Destroy();
    env.Step();
    EXPECT_FALSE(ArenaParent::I);
    EventManager::Emit(EventConf::RefreshEnv);
    EventManager::Emit(EventConf::RefreshArena);
    EventManager::Emit(EventConf::RefreshEnvGroup);
    Build(1, 2, 3);  // a new stage's holders listen afresh
    state->arena = 0;
    EventManager::Emit(EventConf::RefreshArena);
    EXPECT_EQ(Shown(*ArenaParent::I), Names{"arena_0"});
}

}  // namespace
