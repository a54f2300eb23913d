#pragma once

#include <string>
#include <utility>

struct EarnType {
    static constexpr const char* Coin = "Coin";
};

// A reward: what, which one, how much.
struct EarnDb {
    std::string Type;
    int Id = 0;
    float Val = 0;
    EarnDb(std::string type, int id, float val) : Type(std::move(type)), Id(id), Val(val) {}
};

// What a reward looks like on screen.
struct EarnInfo {
    std::string Name;
    std::string Icon;
    std::string Desc;
    EarnInfo() = default;
    EarnInfo(std::string name, std::string icon, std::string desc)
        : Name(std::move(name)), Icon(std::move(icon)), Desc(std::move(desc)) {}
};
