#pragma once

#include <string>
#include <utility>

struct UnlockType {
    static constexpr const char* Free = "Free";
    static constexpr const char* Ad = "Ad";
    static constexpr const char* Coin = "Coin";
};

// An unlock: how it is paid for (free, a rewarded video, or a coin price in Val).
struct UnlockDb {
    std::string Type;
    int Id = 0;
    float Val = 0;
    UnlockDb(std::string type, int id, float val) : Type(std::move(type)), Id(id), Val(val) {}
};
