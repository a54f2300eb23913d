/*
 * Converts between the game's UTF-8 and the UTF-16 of Java strings by way of single code points,
 * decoding and checking on one side and encoding on the other. Both directions put U+FFFD in place
 * of what they cannot decode and carry on, so malformed text does not stop a conversion. Modified
 * UTF-8 is built from the UTF-16 form, and the two jstring functions wrap the conversions around
 * JNI's copying calls.
 */
#include "platform/jni/java_strings.h"

#include <optional>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

struct LeadByte {
    std::size_t continuations = 0;
    char32_t smallest = 0;  // below it the form is overlong
    char32_t bits = 0;
};

// The high bits tell the length and the rest begin the code: 0xE2 matches 0xE0, so two bytes
// follow and the bits start as 2. Continuation bytes and values from 0xF8 upward start no sequence
// and give none.
std::optional<LeadByte> ReadLead(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0)
        return LeadByte{1, 0x80, lead & 0x1Fu};
    if ((lead & 0xF0) == 0xE0)
        return LeadByte{2, 0x800, lead & 0x0Fu};
    if ((lead & 0xF8) == 0xF0)
        return LeadByte{3, 0x10000, lead & 0x07u};
    return std::nullopt;
}

// Decodes one UTF-8 sequence at `at`; false (and `length` 1) for an invalid one.
// Overlong forms, surrogates and values above U+10FFFF are invalid.
bool DecodeUtf8(std::string_view text, std::size_t at, char32_t& code, std::size_t& length) {
    const auto first = static_cast<unsigned char>(text[at]);
    length = 1;
    if (first < 0x80) {
        code = first;
        return true;
    }
    const std::optional<LeadByte> lead = ReadLead(first);
    // The last continuation must lie inside the text: with size 3, a three-byte form at 1 would
    // need index 3 and is cut off.
    if (!lead || at + lead->continuations >= text.size())
        return false;
    code = lead->bits;
    for (std::size_t i = 1; i <= lead->continuations; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return false;
        code = (code << 6) | (byte & 0x3F);
    }
    // C0 80 decodes to 0, below the smallest 0x80 for two bytes, so it is refused as overlong.
    if (code < lead->smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    length = lead->continuations + 1;
    return true;
}

// U+1F600 less 0x10000 is 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200
// give DE00.
void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

// Also accepts a lone surrogate and writes it in the three-byte form, which ToModifiedUtf8 relies
// on. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    const auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

Utf16Text Utf8ToUtf16(std::string_view utf8) {
    Utf16Text out;
    out.text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t code = 0;
        std::size_t length = 1;
        // A failure moves on by one byte, so a broken sequence costs one U+FFFD per byte: E2 82 41
        // becomes two of them and then A.
        if (!DecodeUtf8(utf8, at, code, length)) {
            code = kReplacement;
            ++out.replaced;
        }
        AppendUtf16(out.text, code);
        at += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        char32_t code = unit;
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and the low half is then
            // skipped.
            code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                   (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            code = kReplacement;
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::string ToModifiedUtf8(std::string_view utf8) {
    std::string out;
    for (const char16_t unit : Utf8ToUtf16(utf8).text) {
        if (unit == 0) {
            // Keeps zero bytes out of the result, so c_str() passes on the whole name.
            out += "\xC0\x80";
        } else {
            // Each UTF-16 unit on its own: a surrogate pair becomes two 3-byte forms.
            AppendUtf8(out, unit);
        }
    }
    return out;
}

jstring NewJavaString(JNIEnv& env, std::string_view utf8) {
    const Utf16Text converted = Utf8ToUtf16(utf8);
    if (converted.replaced > 0) {
        Log::Line("JNI: text for Java is not valid UTF-8; " + std::to_string(converted.replaced) +
                  " bytes became U+FFFD: \"" + Log::Printable(utf8) + "\"");
    }
    // Never a null buffer, even for "".
    std::vector<jchar> units(converted.text.begin(), converted.text.end());
    // The extra unit only gives data() something to point at; the length passed to Java leaves it
    // out.
    units.push_back(0);
    return env.NewString(units.data(), static_cast<jsize>(units.size() - 1));
}

std::optional<std::string> ReadJavaString(JNIEnv& env, jstring text) {
    if (!text)
        return std::nullopt;
    const jsize length = env.GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env.GetStringRegion(text, 0, length, units.data());
    return Utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

}  // namespace engine
