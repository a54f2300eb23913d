/*
 * Writes the outline table to a temporary JSON file and reads it back, once as data to compare
 * with the table in memory and once as raw text to check how numbers are printed. A last case aims
 * at a missing folder and expects a false result and a log line.
 */
#include "app/outline_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/icon_outline_conf.h"

namespace {

std::filesystem::path TempFile(const char* name) {
    // The seed follows the extension: "x.json" with seed 5 becomes "x.json_5".
    return std::filesystem::temp_directory_path() /
           (std::string(name) + "_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
}

TEST(OutlineDumpTest, WritesTheCompiledTableInOrderAndReadsBackEqual) {
    const auto file = TempFile("inkbrawl_outlines.json");
    ASSERT_TRUE(WriteOutlinesJson(file.string()));
    std::ifstream in(file);
    // An ordered_json keeps the keys as the file has them; plain json would sort them and hide a
    // wrong order.
    const auto json = nlohmann::ordered_json::parse(in);
    std::filesystem::remove(file);

    const auto& list = IconOutlineConf::I().list();
    // Equal sizes make list[i] valid throughout the loop.
    ASSERT_EQ(json.size(), list.size());
    std::size_t i = 0;
    for (const auto& [key, points] : json.items()) {
        SCOPED_TRACE(key);
        ASSERT_EQ(key, list[i].name);
        ASSERT_EQ(points.size(), list[i].path.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            ASSERT_EQ(points[k].size(), 2u);
            // Exact equality is meant: the short decimal text must read back as the same float.
            EXPECT_EQ(points[k][0].get<float>(), list[i].path[k].x);
            EXPECT_EQ(points[k][1].get<float>(), list[i].path[k].y);
        }
        ++i;
    }
    EXPECT_EQ(json["F"][0], nlohmann::json::parse("[-44.5, 202.5]"));
}

TEST(OutlineDumpTest, WritesOneDecimalNotTheFloatsBinaryTail) {
    const auto file = TempFile("inkbrawl_outlines_text.json");
    ASSERT_TRUE(WriteOutlinesJson(file.string()));
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(text.rfind("{\"Bat\":[[", 0), 0u);
    // Widened to a double, 0.1f prints as 0.10000000149 and 0.7f as 0.69999998808; runs of zeros
    // or nines give such tails away.
    EXPECT_EQ(text.find("00000"), std::string::npos);
    EXPECT_EQ(text.find("99999"), std::string::npos);
}

TEST(OutlineDumpTest, AnUnwritableFileIsLoggedAndReported) {
    // The capture must exist before the call to catch its message.
    engine::LogCapture log;
    const auto file =
        std::filesystem::temp_directory_path() / "no_such_dir_for_outlines" / "x.json";
    EXPECT_FALSE(WriteOutlinesJson(file.string()));
    EXPECT_TRUE(log.Contains("cannot write the outline table to " + file.string() +
                             ": No such file or directory"));
}

}  // namespace
