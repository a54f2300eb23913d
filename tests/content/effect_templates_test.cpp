/*
 * Plays the summon puff, the hit burst and the two canvas effects in a stepped world and judges
 * them by what can be seen at chosen moments. The helpers gather components from an effect's whole
 * object tree and count those drawn with some colour. The fixture tests build the managers
 * themselves and then reach them through their static I, so building has to come before playing.
 * The last two tests boot a full game session to check where the canvas effects sit among the real
 * screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "content/effect_templates.h"
#include "engine/asset_root.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "framework/fw.h"
#include "services/effect2d_manager.h"
#include "services/effect_manager.h"
#include "support/service_world.h"
#include "ui/earn_receive.h"

using engine::SceneObject;

namespace {

// Walks the tree depth first, adding an object's own component before those of its children.
// Nothing is filtered by active state here; that is left to Seen.
template <class T>
void Collect(const SceneObject& o, std::vector<T*>& out) {
    if (T* t = o.GetComponent<T>())
        out.push_back(t);
    for (int i = 0; i < o.childCount(); ++i)
        Collect(o.GetChild(i), out);
}

template <class T>
std::vector<T*> All(const SceneObject& o) {
    std::vector<T*> out;
    Collect(o, out);
    return out;
}

// Something of the effect can be seen: a part drawn with some colour.
bool Seen(const engine::SpriteRenderer& s) {
    return s.isActiveAndEnabled() && s.color.a > 0.01f;
}
bool Seen(const engine::Graphic& g) {
    return g.isActiveAndEnabled() && g.color().a > 0.01f;
}
// The overload of Seen is picked by T, so the same count serves world sprites and canvas graphics.
template <class T>
int SeenParts(const SceneObject& o) {
    int n = 0;
    for (const T* part : All<T>(o))
        n += Seen(*part) ? 1 : 0;
    return n;
}

class EffectTemplatesTest : public testing::Test {
  protected:
    // The order of these two members matters: canvas is initialised by MakeCanvas, which creates
    // its object in env.world, so env has to be constructed first.
    ServiceWorld env;
    SceneObject& canvas = MakeCanvas();

    // A fresh sprite cache, so a missing picture logs here and not in whichever test ran first.
    void SetUp() override { engine::Resources::SetAssetRoot(engine::AssetPath("")); }

    SceneObject& MakeCanvas() {
        SceneObject& c = env.world.CreateObject("Fw");
        c.AddComponent<engine::Canvas>();
        c.AddComponent<engine::CanvasScaler>();
        c.AddComponent<engine::RectTransform>();
        return c;
    }
    // Builds the manager before touching EffectManager::I, then starts the summon four units left
    // of the origin. The duration is how long the effect object is to stay active, which can be
    // longer than its picture is visible.
    SceneObject& PlaySummon(float duration) {
        content::BuildEffectManager(env.world);
        SceneObject* fx = EffectManager::I->Play(content::kSummonEffect, {-4, 0, 0}, duration);
        EXPECT_NE(fx, nullptr);
        return *fx;
    }
};

TEST_F(EffectTemplatesTest, EveryPieceFindsItsPictures) {
    engine::LogCapture log;
    content::RegisterEffectTemplates(env.world);
    // The second call repeats the registration: the checks below have to hold even when the
    // templates are registered twice in one world.
    content::RegisterEffectTemplates(env.world);
    SceneObject& summon = PlaySummon(1);
    SceneObject& creature = env.world.CreateObject("Creature");
    SceneObject& burst = content::BuildHitBurst(creature, 1.4f);
    content::BuildEffect2d(canvas);
    // One step lets the new objects run before the log and their pictures are examined.
    env.Step();

    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("no sprite"), std::string::npos) << line;
        EXPECT_EQ(line.find("Resources"), std::string::npos) << line;
    }
    for (const SceneObject* o : {&summon, &burst}) {
        SCOPED_TRACE(o->name());
        const auto sprites = All<engine::SpriteRenderer>(*o);
        ASSERT_FALSE(sprites.empty());
        for (const auto* s : sprites)
            EXPECT_TRUE(s->sprite) << s->gameObject().name();
    }
    // The canvas effect is checked apart from the other two because its pictures are Image
    // components, not SpriteRenderers.
    const SceneObject& coins = *Effect2dManager::I->ReceiveCoin;
    for (const auto* image : All<engine::Image>(coins))
        EXPECT_TRUE(image->sprite()) << image->gameObject().name();
}

TEST_F(EffectTemplatesTest, TheSummonPuffGrowsAroundTheBodyInFrontAndFadesForGood) {
    SceneObject& fx = PlaySummon(3);
    SceneObject& puff = *fx.Find("Puff");
    const auto& picture = *puff.GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(picture.worldSize().x, 1.5f) << "starts small";

    env.StepSeconds(0.4);
    const auto parts = All<engine::SpriteRenderer>(fx);
    // At 0.4 seconds no part may be hidden or transparent: the visible count has to equal the
    // number of all parts.
    EXPECT_EQ(SeenParts<engine::SpriteRenderer>(fx), static_cast<int>(parts.size()));
    EXPECT_NEAR(picture.worldSize().x, 5.0f, 0.5f);
    EXPECT_NEAR(puff.position().y, 2.0f, 0.4f);
    for (const auto* part : parts) {
        SCOPED_TRACE(part->gameObject().name());
        EXPECT_LT(part->gameObject().position().z, 0) << "nearer the camera than the site";
        EXPECT_GT(part->sortingOrder, 11) << "over creatures and their markers";
    }

    // 0.4 + 1.1 puts the clock at 1.5 of the 3 seconds asked for. The object must still be active
    // while none of its parts can be seen, so the fade may neither loop nor wait for the duration
    // to end.
    env.StepSeconds(1.1);
    EXPECT_TRUE(fx.activeSelf()) << "still playing for its duration";
    EXPECT_EQ(SeenParts<engine::SpriteRenderer>(fx), 0);
}

TEST_F(EffectTemplatesTest, TheHitBurstPopsEachTimeItIsShown) {
    SceneObject& creature = env.world.CreateObject("Creature");
    SceneObject& burst = content::BuildHitBurst(creature, 1.4f);
    EXPECT_EQ(burst.name(), "AtkFx");
    EXPECT_EQ(burst.parent(), &creature);
    EXPECT_FALSE(burst.activeSelf());
    const auto& picture = *burst.GetComponent<engine::SpriteRenderer>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Switching off first makes the next line a real activation, whatever state the previous
        // round left behind. The second round proves that the animation starts over: visible and
        // about 1.4 wide after 0.1 seconds, gone after 0.35.
        burst.SetActive(false);
        burst.SetActive(true);
        env.StepSeconds(0.1);
        EXPECT_TRUE(Seen(picture));
        EXPECT_NEAR(picture.worldSize().x, 1.4f, 0.25f);
        env.StepSeconds(0.25);
        EXPECT_FALSE(Seen(picture));
    }
}

TEST_F(EffectTemplatesTest, TheUiEffectsCoverTheCanvasAndNeverTakeThePointer) {
    content::BuildEffect2d(canvas);
    SceneObject* o = canvas.Find("Effect2dManager");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Effect2dManager::I.Get(), o->GetComponent<Effect2dManager>());
    EXPECT_TRUE(o->activeSelf());
    const auto& rect = *o->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect.anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax(), (engine::Vec2{1, 1}));
    for (const auto& effect : {Effect2dManager::I->ReceiveCoin, Effect2dManager::I->RedEff}) {
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->parent(), o);
        EXPECT_FALSE(effect->activeSelf()) << effect->name();
    }
    // Any graphic in the tree that took the pointer could block the controls beneath it, since the
    // effects stretch over the whole canvas.
    for (const auto* g : All<engine::Graphic>(*o))
        EXPECT_FALSE(g->raycastTarget()) << g->gameObject().name();
}

TEST_F(EffectTemplatesTest, EachUiEffectShowsBrieflyAndLeavesNothingOnTheScreen) {
    content::BuildEffect2d(canvas);
    struct Case {
        const char* name;
        void (*play)(Effect2dManager&);
        // A pointer to the manager's data member, so the table can name a field and the loop reads
        // it from the live manager.
        engine::Handle<SceneObject> Effect2dManager::*effect;
        double midway;
        double after;
    };
    for (const Case c : {Case{"ReceiveCoin", [](Effect2dManager& m) { m.PlayReceiveCoin(); },
                              &Effect2dManager::ReceiveCoin, 0.35, 2.2},
                         Case{"RedEff", [](Effect2dManager& m) { m.PlayRedEff(); },
                              &Effect2dManager::RedEff, 0.15, 0.55}}) {
        SCOPED_TRACE(c.name);
        Effect2dManager& manager = *Effect2dManager::I;
        const SceneObject& effect = *(manager.*c.effect);
        c.play(manager);
        env.StepSeconds(c.midway);
        EXPECT_GT(SeenParts<engine::Graphic>(effect), 0);
        // Steps only the remaining time, because both moments count from the start of play: for
        // RedEff 0.15 and then 0.40 seconds, ending at 0.55.
        env.StepSeconds(c.after - c.midway);
        EXPECT_EQ(SeenParts<engine::Graphic>(effect), 0);
    }
}

// On the real first stage the UI effects lie over views and dialogs.
TEST(EffectTemplatesStageTest, TheUiEffectsHangUnderTheRootAfterViewsAndDialogs) {
    app::SessionConfig config;
    config.memoryPreferences = true;
    config.platform = "NoAD";
    app::GameSession session{config};
    session.Boot();
    session.StepFrames(1);
    ASSERT_NE(Fw::Effect2d(), nullptr);
    const SceneObject& root = Fw::I->gameObject();
    const SceneObject& effects = Fw::Effect2d()->gameObject();
    ASSERT_EQ(effects.parent(), &root);
    for (const char* below : {"ViewManager", "DialogManager"}) {
        SCOPED_TRACE(below);
        ASSERT_NE(root.Find(below), nullptr);
        // A higher sibling index places the effects later under the same root, which is what puts
        // them over both managers.
        EXPECT_LT(root.Find(below)->siblingIndex(), effects.siblingIndex());
    }
}

// The fly-in's coins head for, and its glow lights up, the coin icon of the draw screen.
TEST(EffectTemplatesStageTest, TheCoinFlyInLandsOnTheCoinDisplay) {
    app::SessionConfig config;
    config.memoryPreferences = true;
    config.platform = "NoAD";
    app::GameSession session{config};
    session.Boot();
    // The coin display has to be on screen before its icon can be found and measured, so the
    // session runs for a while first.
    session.StepSeconds(3);
    const SceneObject* show = session.world().FindObject("CoinShow");
    ASSERT_NE(show, nullptr);
    const auto icon = engine::ScreenCenterOf(*show->Find("Icon"));
    ASSERT_TRUE(icon);
    Fw::Effect2d()->PlayReceiveCoin();
    // Still in mid-flight: the case table above expects the coin effect to be invisible only by
    // 2.2 seconds.
    session.StepSeconds(1.2);
    const SceneObject& receiver = *Fw::Effect2d()->ReceiveCoin;
    const auto glow = engine::ScreenCenterOf(*receiver.Find("Glow"));
    ASSERT_TRUE(glow);
    EXPECT_NEAR(glow->x, icon->x, 2);
    EXPECT_NEAR(glow->y, icon->y, 2);
    const auto& pool = receiver.GetComponent<EarnReceive>()->pool;
    ASSERT_EQ(pool.size(), 15u);
    // Starts far beyond the limit, so if no coin is active the final check fails instead of
    // passing on an empty pool.
    float nearest = 1e9f;
    for (const auto& piece : pool) {
        if (!piece->activeSelf())
            continue;
        const auto at = engine::ScreenCenterOf(*piece);
        ASSERT_TRUE(at);
        nearest = std::min(nearest, std::hypot(at->x - icon->x, at->y - icon->y));
    }
    // Straight-line screen distance of the closest active coin: one that is off by 60 and 80 is
    // 100 away and passes.
    EXPECT_LT(nearest, 120) << "the coins in flight are closing in on the display";
}

}  // namespace
