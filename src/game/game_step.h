#pragma once

// The game steps, in the order a level runs through them.
struct GameStep {
    static constexpr const char* Load = "Load";
    static constexpr const char* Draw = "Draw";
    static constexpr const char* Game = "Game";
    static constexpr const char* End = "End";
};
