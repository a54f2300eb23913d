/*
 * Writes floats with std::to_chars, which adds no terminator, so each string ends at the returned
 * pointer.
 */
#include "framework/number_text.h"

#include <charconv>

std::string ShortFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string PlainNumber(float value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    std::string text(buffer, result.ptr);
    // Minus zero comes out as "-0"; the player sees plain "0".
    return text == "-0" ? "0" : text;
}
