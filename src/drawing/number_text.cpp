/*
 * Formats a float through std::to_chars, whose end pointer bounds the unterminated text.
 */
#include "drawing/number_text.h"

#include <charconv>

std::string ShortFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
