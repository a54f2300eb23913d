#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "engine/asset_root.h"
#include "engine/localization.h"
#include "engine/resources.h"

namespace test {

// Names of other people's characters and products that some creature table keys carry: none
// may reach a player, however it is spelt.
inline constexpr const char* kThirdPartyNames[] = {
    "SpiderMan", "Thanos", "Venom",  "WonderWoman", "Pikaqiu", "BikaQiu", "Huggy",
    "Freddy",    "Lufei",  "Roblox", "BlackWidow",  "Suolong", "Qiaoba",  "Gangtiexia",
};

// Lower case without spaces, hyphens and underscores, so "Wonder Woman" meets "Wonder_Woman".
inline std::string Folded(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '-' && c != '_')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// What is wrong with a line a player reads that may hold numbers of its own ("Outline 82 %"):
// an underscore of a table key or a third-party name; empty when nothing is.
inline std::string UnreadableLine(const std::string& text) {
    if (text.find('_') != std::string::npos)
        return "an underscore";
    for (const char* name : kThirdPartyNames) {
        if (Folded(text).find(Folded(name)) != std::string::npos)
            return std::string("the name ") + name;
    }
    return "";
}

// The same for a creature's name, which holds no digit either ("Girl02" is a key).
inline std::string UnreadableName(const std::string& text) {
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return "a digit";
    return UnreadableLine(text);
}

// Runs `body` once in each of the game's languages (the table of the source assets), then
// returns to English.
inline void InEveryLanguage(const std::function<void(const std::string&)>& body) {
    engine::Resources::SetAssetRoot(engine::AssetPath(""));
    engine::Localization& table = engine::Localization::Shared();
    ASSERT_EQ(table.languages().size(), 3u) << "the game's own table";
    for (const std::string& language : table.languages()) {
        SCOPED_TRACE(language);
        table.SetCurrentLanguage(language);
        body(language);
    }
    table.SetCurrentLanguage(engine::Localization::kEnglish);
}

}  // namespace test
