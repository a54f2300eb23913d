/*
 * Builds a text by drawing each character separately from the alphabet, so the same one may
 * repeat.
 */
#include "framework/string_util.h"

#include <cstddef>

#include "engine/random.h"

std::string StringUtil::RandomOrder(int len) {
    std::string text;
    const int size = static_cast<int>(alphabet.size());
    for (int i = 0; i < len; ++i) {
        text.push_back(alphabet[static_cast<std::size_t>(engine::Random::Range(0, size))]);
    }
    return text;
}
