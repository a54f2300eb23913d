#include <gtest/gtest.h>

#include <string>

#include "app/state_dump.h"
#include "drawing/draw_canvas.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "framework/number_text.h"
#include "game/creature_db.h"
#include "game/creature_display_name.h"
#include "ui/draw_session.h"

namespace {

app::SessionConfig Config() {
    app::SessionConfig c;
    c.memoryPreferences = true;
    c.platform = "NoAD";
    return c;
}

// The numbers of the log line "当前关卡：1 , 匹配度 一：c ， 二： p , 系统配置要求的匹配度：r".
struct Verdict {
    std::string coverage, precision, required;
};

Verdict ReadVerdict(const engine::LogCapture& log) {
    const int at = log.Find("当前关卡：");
    if (at < 0)
        return {};
    const std::string& line = log.lines()[static_cast<std::size_t>(at)];
    const auto after = [&line](const std::string& label, const std::string& end) {
        const std::size_t from = line.find(label) + label.size();
        return line.substr(from, end.empty() ? std::string::npos : line.find(end, from) - from);
    };
    return {after("匹配度 一：", " ，"), after("二： ", " ,"), after("系统配置要求的匹配度：", "")};
}

TEST(StateDump, CountsTheStrokesAndAfterAFightGivesTheScoresTheDecisionUsed) {
    engine::LogCapture log;
    DrawSession s(Config());
    nlohmann::ordered_json j = app::StateSnapshot();
    EXPECT_EQ(j["strokes"], 0);
    EXPECT_FALSE(j.contains("lastScore")) << "nothing was scored yet";

    // Two strokes: a short one, then one long enough to fight with.
    s.DrawUntil(3);
    s.Lift();
    s.DrawUntil(14);
    s.Lift();
    j = app::StateSnapshot();
    ASSERT_TRUE(DrawCanvas::I);
    EXPECT_EQ(j["strokes"], DrawCanvas::I->lineList.size());
    EXPECT_EQ(j["strokes"], 2);
    EXPECT_FALSE(j.contains("lastScore"));

    ASSERT_TRUE(s.Tap("BtnAttack"));
    s.Step();
    j = app::StateSnapshot();
    ASSERT_TRUE(j.contains("lastScore"));
    const auto& score = j["lastScore"];
    const Verdict logged = ReadVerdict(log);
    // The dump holds the numbers the log line shows.
    EXPECT_EQ(ShortFloat(score["coverage"].get<float>()), logged.coverage);
    EXPECT_EQ(ShortFloat(score["precision"].get<float>()), logged.precision);
    EXPECT_EQ(ShortFloat(score["required"].get<float>()), logged.required);
    EXPECT_EQ(score["accepted"], !log.Contains("【匹配度不够】"));
    ASSERT_TRUE(DrawCanvas::I->lastScore);
    EXPECT_FLOAT_EQ(score["coverage"].get<float>(), DrawCanvas::I->lastScore->coverage);
    EXPECT_FLOAT_EQ(score["precision"].get<float>(), DrawCanvas::I->lastScore->precision);
    EXPECT_EQ(score["stars"], DrawCanvas::I->lastScore->stars);
    // The names the player reads, in the current language, of what was asked for and what came.
    const DrawScore& last = *DrawCanvas::I->lastScore;
    ASSERT_TRUE(last.drawn && last.summoned);
    EXPECT_EQ(score["drawnName"], CreatureDisplayName(*last.drawn));
    EXPECT_EQ(score["summonedName"], CreatureDisplayName(*last.summoned));
    engine::Localization::Shared().SetCurrentLanguage("Chinese(Traditional)");
    const nlohmann::ordered_json traditional = app::StateSnapshot()["lastScore"];
    engine::Localization::Shared().SetCurrentLanguage(engine::Localization::kEnglish);
    ASSERT_EQ(last.drawn->Name, "Pig") << "the first level asks for the pig";
    EXPECT_EQ(score["drawnName"], "Pig");
    EXPECT_EQ(traditional["drawnName"], "小豬");
    EXPECT_NE(traditional["summonedName"], score["summonedName"]);

    // The strokes go a second after the fight starts; the last score stays.
    s.StepSeconds(1.2);
    j = app::StateSnapshot();
    EXPECT_EQ(j["strokes"], 0);
    EXPECT_TRUE(j.contains("lastScore"));
}

}  // namespace
