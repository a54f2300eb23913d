// The page starts the game before the fight's pictures have landed: what the player can reach
// meanwhile must wait for them or do without, and take them when they come.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/late_files.h"
#include "battle/creature.h"
#include "battle/level_parent.h"
#include "engine/asset_root.h"
#include "engine/log.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/scratch_folder.h"
#include "engine/ui/text.h"
#include "framework/message_manager.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "services/test_clips.h"
#include "ui/draw_session.h"

namespace {

namespace fs = std::filesystem;

// The game's assets with the creatures' pictures held back, but for the first level's, as the
// page's first package has them; Land() puts them in as the page does once they arrive.
class LatePictures {
  public:
    LatePictures() : game_(engine::AssetPath("")), variable_(folder_.path().string().c_str()) {
        fs::copy(game_, folder_.path(), fs::copy_options::recursive);
        const fs::path icons = folder_.path() / "Creature" / "Icon";
        for (const auto& entry : fs::directory_iterator(icons)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".png" && name != "Pig.png")
                fs::remove(entry.path());
        }
        engine::Resources::AwaitLateFiles({"fight"});
    }
    ~LatePictures() {
        engine::Resources::AwaitLateFiles({});
        engine::Resources::LateFilesArrived();
    }
    LatePictures(const LatePictures&) = delete;
    LatePictures& operator=(const LatePictures&) = delete;

    void Land() const {
        fs::copy(game_ / "Creature" / "Icon", folder_.path() / "Creature" / "Icon",
                 fs::copy_options::skip_existing | fs::copy_options::recursive);
        app::LateFilesArrived();
    }

  private:
    fs::path game_;
    ScratchFolder folder_;
    AssetsVariable variable_;
};

app::SessionConfig Config() {
    app::SessionConfig c;
    c.memoryPreferences = true;
    return c;
}

std::string Toast() {
    if (!MessageManager::I)
        return "";
    const auto* text = MessageManager::I->gameObject().GetComponentInChildren<engine::Text>();
    return text ? text->text() : "";
}

bool HasPicture(const Creature* creature) {
    const engine::SceneObject* model = creature ? creature->gameObject().Find("Model") : nullptr;
    const auto* sprite = model ? model->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite && sprite->sprite;
}

const engine::QuadRenderer* CanvasPicture() {
    return DrawCanvas::I ? DrawCanvas::I->icon.Get() : nullptr;
}

void DrawEnough(DrawSession& s) {
    ASSERT_GT(s.DrawUntil(11), 10);
    s.Lift();
    s.Step();
}

}  // namespace

TEST(LateFiles, AFightPressedForBeforeItsPicturesLandedStartsWhenTheyHaveWithThem) {
    LatePictures late;
    engine::LogCapture log;
    DrawSession s(Config());
    ASSERT_TRUE(CanvasPicture() && CanvasPicture()->enabled()) << "the first level's is there";
    DrawEnough(s);
    ASSERT_TRUE(s.Tap("BtnAttack"));
    s.StepSeconds(1);
    EXPECT_EQ(s.currentView(), "DrawView");
    EXPECT_EQ(GameManager::I->gameStep, GameStep::Draw);
    EXPECT_EQ(Toast(), "Loading...");
    ASSERT_TRUE(s.Tap("BtnAttack"));  // pressed again: still one wait
    EXPECT_EQ(log.Count("fight: waiting for its pictures"), 1);

    late.Land();
    s.Step(2);
    EXPECT_EQ(s.currentView(), "GameView");
    s.StepSeconds(2);  // the player's creature comes a moment after the enemies
    ASSERT_TRUE(LevelParent::I && LevelParent::I->player);
    EXPECT_TRUE(HasPicture(LevelParent::I->player.Get()));
    ASSERT_FALSE(LevelParent::I->enemy.empty());
    for (const auto& enemy : LevelParent::I->enemy)
        EXPECT_TRUE(HasPicture(enemy.Get()));
}

TEST(LateFiles, ARedrawWhileTheFightWaitsDropsItAndItsMissingPictureShowsOnceItLands) {
    LatePictures late;
    DrawSession s(Config());
    DrawEnough(s);
    ASSERT_TRUE(s.Tap("BtnAttack"));
    ASSERT_TRUE(s.Tap("BtnRefresh"));  // another creature, whose picture is not there yet
    s.WaitOutSdkScreen();
    ASSERT_NE(GameManager::I->icon, "Pig");
    ASSERT_TRUE(CanvasPicture());
    EXPECT_FALSE(CanvasPicture()->enabled()) << "no plain square where the picture goes";

    late.Land();
    s.StepSeconds(1);
    EXPECT_EQ(s.currentView(), "DrawView");
    EXPECT_EQ(GameManager::I->gameStep, GameStep::Draw);
    EXPECT_TRUE(CanvasPicture()->enabled());
    EXPECT_TRUE(CanvasPicture()->sprite);
}
