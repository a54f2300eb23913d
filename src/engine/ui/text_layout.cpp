/*
 * Breaks UTF-8 text into lines, with widths supplied by the caller's measure function. WrapText
 * cuts at '\n' and hands each line to WrapLine, which fills lines greedily with the pieces from
 * SplitPieces and lets BreakOverlong cut a word that is too wide by itself. WidestPiece uses the
 * same SplitPieces, so its answer agrees with where wrapping may break. Positions are byte offsets
 * that advance by whole sequences, so a valid character is not cut in two.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

// Length in bytes of the UTF-8 sequence starting with this byte (1 for stray bytes).
std::size_t SequenceLength(unsigned char b) {
    if (b >= 0xF0)
        return 4;
    if (b >= 0xE0)
        return 3;
    if (b >= 0xC0)
        return 2;
    return 1;
}

// Needs a non-empty view. A stray byte or a sequence cut off by the end of the text decodes to its
// first byte, so nothing is read past the end.
char32_t Decode(std::string_view s) {
    auto b = static_cast<unsigned char>(s[0]);
    std::size_t n = SequenceLength(b);
    if (n == 1 || s.size() < n)
        return b;
    // The shift drops the length bits of the first byte, then each further byte adds six bits. For
    // E3 80 81 this goes 0x3, 0xC0, 0x3001.
    char32_t c = b & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return c;
}

// These marks also satisfy BreaksAnywhere, so SplitPieces must test for them first, or they could
// start a line.
bool ClosesPhrase(char32_t c) {
    switch (c) {
        case U'\u3001':  // 、
        case U'\u3002':  // 。
        case U'\uFF0C':  // ，
        case U'\uFF01':  // ！
        case U'\uFF1F':  // ？
        case U'\uFF1A':  // ：
        case U'\uFF1B':  // ；
        case U'\uFF09':  // ）
        case U'\u300D':  // 」
        case U'\u300F':  // 』
        case U'\u3011':  // 】
            return true;
        default:
            return false;
    }
}

// One unit a line may break around: a word, a run of spaces, or one CJK character.
struct Piece {
    std::string_view text;
    bool space = false;
};

// The pieces cover the line without gaps and are views into it, so the line's characters must
// outlive them. Each space is a piece of its own: "ab  c" gives "ab", two single spaces and "c".
std::vector<Piece> SplitPieces(std::string_view line) {
    std::vector<Piece> pieces;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(line[i])), line.size() - i);
        char32_t c = Decode(line.substr(i));
        if (ClosesPhrase(c) && !pieces.empty() && !pieces.back().space) {
            // Closing punctuation never starts a line: it stays with what it closes.
            pieces.back().text =
                std::string_view(pieces.back().text.data(), pieces.back().text.size() + n);
            i += n;
            continue;
        }
        if (c == U' ' || BreaksAnywhere(c)) {
            pieces.push_back({line.substr(i, n), c == U' '});
            i += n;
            continue;
        }
        std::size_t start = i;
        // The first character has already been found to be neither a space nor a break character,
        // so this loop takes at least one and the outer loop moves on.
        while (i < line.size()) {
            std::size_t m =
                std::min(SequenceLength(static_cast<unsigned char>(line[i])), line.size() - i);
            char32_t d = Decode(line.substr(i));
            if (d == U' ' || BreaksAnywhere(d))
                break;
            i += m;
        }
        pieces.push_back({line.substr(start, i - start), false});
    }
    return pieces;
}

std::string TrimTrailingSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Breaks a word wider than a line between its characters; the rest stays in `word`.
void BreakOverlong(std::string& word, float maxWidth, const MeasureText& measure,
                   std::vector<std::string>& out) {
    // At 10 units a character and a maximum of 35, "abcdefgh" sends out "abc" and "def" and leaves
    // "gh" for the following pieces to join.
    while (measure(word) > maxWidth) {
        std::size_t cut = 0;
        while (cut < word.size()) {
            std::size_t n = SequenceLength(static_cast<unsigned char>(word[cut]));
            // The first character is taken even when it is too wide by itself; otherwise a very
            // narrow line would never make progress.
            if (cut > 0 && measure(std::string_view(word).substr(0, cut + n)) > maxWidth)
                break;
            cut += n;
        }
        // Only a single character too wide for the line is left, so it stays in `word` uncut.
        if (cut >= word.size())
            return;
        out.push_back(word.substr(0, cut));
        word = word.substr(cut);
    }
}

void WrapLine(std::string_view line, float maxWidth, const MeasureText& measure,
              std::vector<std::string>& out) {
    std::string current;
    const std::size_t firstLine = out.size();
    for (const Piece& piece : SplitPieces(line)) {
        if (piece.space && current.empty() && out.size() > firstLine)
            continue;  // a wrapped line does not start with the spaces that broke it
        std::string candidate = current + std::string(piece.text);
        // Measured without trailing spaces, so a space at the edge does not push its word down. At
        // 10 units a character and a maximum of 50, "aa bb cc" becomes "aa bb" and "cc".
        if (current.empty() || measure(TrimTrailingSpaces(candidate)) <= maxWidth) {
            current = std::move(candidate);
        } else {
            out.push_back(TrimTrailingSpaces(current));
            current = piece.space ? std::string() : std::string(piece.text);
        }
        // Equality means the piece stands alone on its line, the one case where it was accepted
        // without fitting.
        if (!piece.space && current == piece.text)
            BreakOverlong(current, maxWidth, measure, out);
    }
    // Runs for an empty line too, so blank lines keep their place in the layout.
    out.push_back(TrimTrailingSpaces(current));
}

}  // namespace

bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<std::string> WrapText(std::string_view text, float maxWidth,
                                  const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        // `measure` is not called on this path, so callers that do not wrap may pass an empty
        // function.
        if (maxWidth <= 0) {
            lines.emplace_back(line);
        } else {
            std::vector<std::string> wrapped;
            WrapLine(line, maxWidth, measure, wrapped);
            lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        }
        // Tested after adding the line, so "a\n" gives "a" and an empty line, and an empty text
        // gives one empty line.
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

float WidestPiece(std::string_view text, const MeasureText& measure) {
    float widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Clamping the end matters: npos + 1 would wrap to 0 and the loop would start over.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        for (const Piece& piece : SplitPieces(text.substr(start, end - start))) {
            if (!piece.space)
                widest = std::max(widest, measure(piece.text));
        }
        start = end + 1;
    }
    return widest;
}

}  // namespace engine
