#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_session.h"
#include "app/state_dump.h"
#include "engine/ui/ui_geometry.h"
#include "game/game_manager.h"
#include "ui/draw_session.h"

namespace app {
namespace {

SessionConfig AcceptEveryDrawing() {
    SessionConfig config;
    config.memoryPreferences = true;
    config.testFeatures = true;
    return config;
}

bool Reachable(const nlohmann::ordered_json& state, const std::string& name) {
    const auto& controls = state.at("controls");
    return std::find(controls.begin(), controls.end(), name) != controls.end();
}

// The player's creature's x, or nullopt before it stands in the arena.
std::optional<float> PlayerX(const nlohmann::ordered_json& state) {
    if (!state.contains("battle") || state["battle"].is_null() ||
        state["battle"]["player"].is_null())
        return std::nullopt;
    return state["battle"]["player"]["x"].get<float>();
}

// From the first frame the walk buttons can be reached, holding one walks: whether the key
// was held before they showed or a finger goes down on the button as it appears.
TEST(BattleControls, AWalkButtonWorksFromTheFrameItShows) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the right arrow held from the start" : "a finger on BtnRight");
        DrawSession s(AcceptEveryDrawing());
        s.DrawUntil(11);
        s.Lift();
        ASSERT_TRUE(s.Tap("BtnAttack"));
        if (byKey)
            s.Key("right", true);
        int frame = 0;
        for (; frame < 12 * 60 && !Reachable(StateSnapshot(), "BtnRight"); ++frame)
            s.Step();
        ASSERT_LT(frame, 12 * 60) << "the walk buttons never showed";
        const std::optional<float> from = PlayerX(StateSnapshot());
        ASSERT_TRUE(from) << "the buttons show before the creature they steer";
        if (!byKey) {
            engine::SceneObject* right = s.world().FindObject("BtnRight");
            ASSERT_NE(right, nullptr);
            s.Push(engine::PointerPhase::Down, 0, *engine::ScreenCenterOf(*right));
        }
        s.StepSeconds(0.25);
        const std::optional<float> to = PlayerX(StateSnapshot());
        ASSERT_TRUE(to);
        EXPECT_GT(*to, *from + 0.05f) << "held right for 0.25 s from the first frame";
    }
}

}  // namespace
}  // namespace app
