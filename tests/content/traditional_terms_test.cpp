// Traditional Chinese texts are written out in traditional forms, not copied from the
// simplified or the English column.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// The text's characters, each as its UTF-8 bytes.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 || out.empty())
            out.emplace_back();
        out.back() += c;
    }
    return out;
}

bool IsCjk(const std::string& character) {
    return character.size() >= 3;
}

nlohmann::json Terms() {
    std::ifstream in(std::string(INKBRAWL_SOURCE_ASSETS) + "/Localization/terms.json");
    return nlohmann::json::parse(in).at("terms");
}

TEST(TraditionalTerms, UseNoCharacterTheTableItselfShowsAsASimplifiedForm) {
    const nlohmann::json terms = Terms();
    // Simplified form -> its traditional form and the term showing the pair, from every term
    // whose two Chinese texts line up character by character.
    std::map<std::string, std::pair<std::string, std::string>> simplified;
    for (const auto& [key, term] : terms.items()) {
        const auto sc = Characters(term.at("Chinese(Simplified)").get<std::string>());
        const auto tc = Characters(term.at("Chinese(Traditional)").get<std::string>());
        if (sc.size() != tc.size())
            continue;
        for (std::size_t i = 0; i < sc.size(); ++i) {
            if (sc[i] != tc[i] && IsCjk(sc[i]) && IsCjk(tc[i]))
                simplified.emplace(sc[i], std::make_pair(tc[i], key));
        }
    }
    ASSERT_GT(simplified.size(), 20u) << "the table shows enough pairs to judge by";
    for (const auto& [key, term] : terms.items()) {
        for (const std::string& c :
             Characters(term.at("Chinese(Traditional)").get<std::string>())) {
            const auto it = simplified.find(c);
            EXPECT_TRUE(it == simplified.end())
                << key << " uses " << c << ", the simplified form of " << it->second.first
                << " (see " << it->second.second << ")";
        }
    }
}

TEST(TraditionalTerms, AreTranslatedWhereverTheSimplifiedOnesAre) {
    const nlohmann::json terms = Terms();
    for (const auto& [key, term] : terms.items()) {
        SCOPED_TRACE(key);
        const std::string english = term.at("English").get<std::string>();
        if (term.at("Chinese(Simplified)").get<std::string>() != english) {
            EXPECT_NE(term.at("Chinese(Traditional)").get<std::string>(), english);
        }
    }
}

}  // namespace
