/*
 * Checks that CompactJson writes key and value pairs as one JSON object and throws when a string
 * is not UTF-8.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/json_writer.h"

namespace engine {
namespace {

TEST(CompactJson, WritesMembersInOrderWithoutBlanks) {
    struct Case {
        const char* name;
        // A vector rather than a map keeps the order given and lets a key repeat: the repeated "a"
        // takes its last value, 3, at its first place.
        std::vector<std::pair<std::string, std::string>> map;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", {}, "{}"},
        {"insertion order", {{"b", "1"}, {"a", "x y"}}, R"({"b":"1","a":"x y"})"},
        {"escapes", {{"q", "say \"hi\"\n\\"}}, R"({"q":"say \"hi\"\n\\"})"},
        {"utf-8 kept", {{"名", "绘画"}}, "{\"名\":\"绘画\"}"},
        {"repeated key keeps its place",
         {{"a", "1"}, {"b", "2"}, {"a", "3"}},
         R"({"a":"3","b":"2"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompactJson(c.map), c.expected);
    }
}

TEST(CompactJson, InvalidUtf8IsAClearError) {
    // 0xff never occurs in UTF-8, and 0xc3 needs a continuation byte where "(" stands; the bad
    // text is once a value and once a key.
    for (const auto& map : {std::vector<std::pair<std::string, std::string>>{{"k", "\xff"}},
                            std::vector<std::pair<std::string, std::string>>{{"\xc3(", "v"}}}) {
        try {
            CompactJson(map);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("cannot write JSON"));
        }
    }
}

}  // namespace
}  // namespace engine
