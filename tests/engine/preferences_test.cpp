#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/file_preferences.h"
#include "engine/log.h"
#include "engine/memory_preferences.h"
#include "engine/scratch_folder.h"

namespace engine {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(MemoryPreferences, ReadsMissingKeysAsDefaults) {
    MemoryPreferences prefs;
    EXPECT_FALSE(prefs.HasKey("coin"));
    EXPECT_EQ(prefs.GetInt("level", 1), 1);
    EXPECT_EQ(prefs.GetFloat("coin", 100.f), 100.f);
}

TEST(MemoryPreferences, ConvertsBetweenIntAndFloat) {
    struct Case {
        float stored;
        int expected;
    };
    // Rounds to nearest, so a float that was meant to be whole reads whole.
    const Case cases[] = {{555.f, 555}, {6.9999995f, 7}, {2.5f, 3},   {-2.5f, -3},
                          {2.4f, 2},    {1e10f, -1},     {-1e10f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MemoryPreferences prefs;
        prefs.SetFloat("k", c.stored);
        EXPECT_EQ(prefs.GetInt("k", -1), c.expected);
    }
    MemoryPreferences prefs;
    prefs.SetInt("level", 7);
    EXPECT_EQ(prefs.GetFloat("level", 0.f), 7.f);
}

TEST(MemoryPreferences, RefusesNonFiniteFloatsAndKeepsThePreviousValue) {
    LogCapture log;
    MemoryPreferences prefs;
    prefs.SetFloat("coin", 12.f);
    prefs.SetFloat("coin", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("coin", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("coin", 0.f), 12.f);
    EXPECT_EQ(log.lines().size(), 2u);
}

class FilePreferencesTest : public ::testing::Test {
  protected:
    json ReadFileJson() const {
        return json::parse(folder.Read(FilePreferences::kFileName), nullptr, false);
    }

    ScratchFolder folder;
};

TEST_F(FilePreferencesTest, RoundTripsIntsAndFloatsThroughTheFile) {
    {
        FilePreferences prefs(folder.path());
        prefs.SetFloat("coin", 0.1f);
        prefs.SetFloat("neg", -1234.5f);
        prefs.SetFloat("whole", 555.f);
        prefs.SetInt("level", 7);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetInt("max", std::numeric_limits<int>::max());
    }
    FilePreferences again(folder.path());
    EXPECT_EQ(again.GetFloat("coin", 0.f), 0.1f);
    EXPECT_EQ(again.GetFloat("neg", 0.f), -1234.5f);
    EXPECT_EQ(again.GetFloat("whole", 0.f), 555.f);
    EXPECT_EQ(again.GetInt("level", 0), 7);
    EXPECT_EQ(again.GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetInt("max", 0), std::numeric_limits<int>::max());

    const json doc = ReadFileJson();
    ASSERT_TRUE(doc.is_object());
    EXPECT_TRUE(doc["level"].is_number_integer());
    EXPECT_TRUE(doc["whole"].is_number_float());
    EXPECT_EQ(doc["coin"].dump(), "0.1");
}

TEST_F(FilePreferencesTest, EverySetLeavesOnlyTheFinishedFile) {
    FilePreferences prefs(folder.path());
    prefs.SetInt("level", 2);
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json"));
    prefs.SetInt("level", 3);
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json"));
    EXPECT_EQ(ReadFileJson()["level"], 3);
}

TEST_F(FilePreferencesTest, ReadsAHandWrittenFileWithTheOtherNumberTypes) {
    folder.Write("prefs.json", R"({"coin": 555, "level": 7})");
    LogCapture log;
    FilePreferences prefs(folder.path());
    EXPECT_EQ(prefs.GetFloat("coin", 100.f), 555.f);
    EXPECT_EQ(prefs.GetInt("level", 1), 7);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FilePreferencesTest, MissingFileReadsAsDefaultsWithoutALogLine) {
    LogCapture log;
    FilePreferences prefs(folder.path());
    EXPECT_EQ(prefs.GetFloat("coin", 100.f), 100.f);
    EXPECT_FALSE(prefs.HasKey("coin"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(FilePreferencesTest, DamagedFilesReadAsDefaultsAndAreKeptAside) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", "this is not json at all"},
        {"truncated", R"({"coin": 555, "lev)"},
        {"empty", ""},
        {"array", "[1, 2, 3]"},
        {"string", R"("coin")"},
        {"null", "null"},
        {"binary", std::string("\x00\xff\x13\x80", 4)},
        {"bad utf-8", "{\"co\xc3\x28in\": 1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        dir.Write("prefs.json", c.bytes);
        LogCapture log;
        FilePreferences prefs(dir.path());

        EXPECT_FALSE(prefs.HasKey("coin"));
        EXPECT_EQ(prefs.GetFloat("coin", 100.f), 100.f);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr("prefs.json"));
        EXPECT_THAT(log.lines()[0], HasSubstr("prefs.json.damaged-1"));
        EXPECT_THAT(dir.Names(), ElementsAre("prefs.json.damaged-1"));
        EXPECT_EQ(dir.Read("prefs.json.damaged-1"), c.bytes);

        prefs.SetInt("level", 2);
        const json written = json::parse(dir.Read("prefs.json"), nullptr, false);
        EXPECT_EQ(written, json({{"level", 2}}));
    }
}

TEST_F(FilePreferencesTest, KeepingAsideNeverOverwritesAnEarlierCopy) {
    folder.Write("prefs.json.damaged-1", "first");
    folder.Write("prefs.json", "second{");
    LogCapture log;
    FilePreferences prefs(folder.path());
    EXPECT_EQ(folder.Read("prefs.json.damaged-1"), "first");
    EXPECT_EQ(folder.Read("prefs.json.damaged-2"), "second{");
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("prefs.json.damaged-2")));
}

TEST_F(FilePreferencesTest, SkipsValuesThatAreNotNumbersAndKeepsTheRest) {
    const std::string original =
        R"({"coin": 555, "name": "x", "flag": true, "big": 99999999999, "level": 7,)"
        R"( "huge": 1e300, "list": [1]})";
    folder.Write("prefs.json", original);
    LogCapture log;
    {
        FilePreferences prefs(folder.path());
        EXPECT_EQ(prefs.GetFloat("coin", 0.f), 555.f);
        EXPECT_EQ(prefs.GetInt("level", 0), 7);
        for (const char* key : {"name", "flag", "big", "huge", "list"}) {
            EXPECT_FALSE(prefs.HasKey(key)) << key;
        }
    }
    ASSERT_EQ(log.lines().size(), 1u);
    for (const char* key : {"\"name\"", "\"flag\"", "\"big\"", "\"huge\"", "\"list\""}) {
        EXPECT_THAT(log.lines()[0], HasSubstr(key));
    }
    // The original is kept and the good keys are on disk at once, even if nothing is set.
    EXPECT_EQ(folder.Read("prefs.json.damaged-1"), original);
    EXPECT_EQ(ReadFileJson(), json({{"coin", 555.0}, {"level", 7}}));
    FilePreferences again(folder.path());
    EXPECT_EQ(again.GetInt("level", 0), 7);
}

TEST_F(FilePreferencesTest, AFailedSaveLogsAndKeepsTheValueInMemory) {
    LogCapture log;
    FilePreferences prefs(folder.path() / "missing");
    prefs.SetInt("level", 4);
    EXPECT_EQ(prefs.GetInt("level", 1), 4);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("cannot save"));
}

TEST_F(FilePreferencesTest, AFolderInPlaceOfTheFileReadsAsDefaults) {
    std::filesystem::create_directory(folder.path() / "prefs.json");
    LogCapture log;
    FilePreferences prefs(folder.path());
    EXPECT_FALSE(prefs.HasKey("coin"));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
