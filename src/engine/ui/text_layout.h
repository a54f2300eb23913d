#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Width of a piece of one line, in whatever unit the caller lays out in.
using MeasureText = std::function<float(std::string_view)>;

// True for characters that may break a line on either side (CJK ideographs, kana, hangul and
// full-width forms): those scripts do not separate words with spaces.
bool BreaksAnywhere(char32_t c);

// Splits text into lines no wider than maxWidth: at '\n', between words, on either side of a
// CJK character, and inside a word only when the word alone is wider than a line. Spaces at a
// wrapped line end are dropped. maxWidth <= 0 wraps only at '\n'.
std::vector<std::string> WrapText(std::string_view text, float maxWidth,
                                  const MeasureText& measure);

// Width of the widest piece that WrapText keeps whole (a word, or one CJK character with the
// punctuation that closes it): any narrower width breaks a word.
float WidestPiece(std::string_view text, const MeasureText& measure);

}  // namespace engine
