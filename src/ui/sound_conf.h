/*
 * Gives the click sound's resource path as a compile-time constant.
 */
#pragma once

struct SoundConf {
    static constexpr const char* Click = "Audio/Click";
};
