/*
 * Checks how text crosses between the game's UTF-8 and Java's UTF-16, including input that is not
 * valid in either. The fixture tests send text through real Java calls, where the double reports
 * the code points it received; the plain tests call the conversion functions directly, without the
 * JVM.
 */
#include <gtest/gtest.h>

#include <string>

#include "jni_fixture.h"
#include "platform/jni/java_strings.h"

namespace {

struct TextCase {
    const char* label;
    std::string utf8;
    std::string codePoints;  // as Java sees them
};

// The nul case gives its length of 3, because a string built from the bare literal would end at
// the zero byte and hold only "a".
const TextCase kTexts[] = {
    {"ascii", "success", "U+0073 U+0075 U+0063 U+0063 U+0065 U+0073 U+0073"},
    {"chinese", "擂台对战背景bgm",
     "U+64C2 U+53F0 U+5BF9 U+6218 U+80CC U+666F U+0062 U+0067 U+006D"},
    {"four-byte", "🎮𠀀", "U+1F3AE U+20000"},
    {"nul inside", std::string("a\0b", 3), "U+0061 U+0000 U+0062"},
    {"json", "{\"关卡\":\"3🎮\"}",
     "U+007B U+0022 U+5173 U+5361 U+0022 U+003A U+0022 U+0033 U+1F3AE U+0022 U+007D"},
};

// "U+0061 U+1F3AE" -> "0061 1F3AE", what SdkDouble.fromCodePoints reads.
std::string HexOnly(std::string codePoints) {
    for (std::size_t at = codePoints.find("U+"); at != std::string::npos;
         at = codePoints.find("U+"))
        codePoints.erase(at, 2);
    return codePoints;
}

using JavaStringTest = JniTest;

TEST_F(JavaStringTest, TextReachesJavaAsTheSameCharactersAndComesBackByteForByte) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.label);
        // Checks the way into Java by itself; the echo below could pass even if both directions
        // were wrong in ways that undo each other.
        EXPECT_EQ(script.CallStaticString("codePoints", {c.utf8}), c.codePoints);
        EXPECT_EQ(script.CallStaticString("echo", {c.utf8}), c.utf8);
        // Built in Java from the code points alone, so no fault here can cancel out.
        EXPECT_EQ(script.CallStaticString("fromCodePoints", {HexOnly(c.codePoints)}), c.utf8);
    }
    // Empty text has to come back as an empty string; nullopt would not compare equal.
    EXPECT_EQ(script.CallStaticString("echo", {std::string()}), "");
}

TEST_F(JavaStringTest, InvalidUtf8BecomesReplacementCharactersWithALogLine) {
    const std::string bad = "ok\xff\xc0\xaf\xed\xa0\x80!";  // stray byte, overlong '/', surrogate
    // Each bad byte is replaced by itself: 1 stray, 2 overlong and 3 surrogate bytes make the six
    // U+FFFD between "ok" and "!".
    EXPECT_EQ(script.CallStaticString("codePoints", {bad}),
              "U+006F U+006B U+FFFD U+FFFD U+FFFD U+FFFD U+FFFD U+FFFD U+0021");
    EXPECT_TRUE(log.Contains("not valid UTF-8; 6 bytes became U+FFFD"));
}

TEST_F(JavaStringTest, ALoneSurrogateFromJavaBecomesAReplacementCharacter) {
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(script.CallStaticString("loneSurrogate", {}),
              "a\xef\xbf\xbd"
              "b");
}

TEST(JavaStringConversion, JniNamesUseModifiedUtf8) {
    EXPECT_EQ(engine::ToModifiedUtf8("com/qorv/general/ad/AdSDK"), "com/qorv/general/ad/AdSDK");
    // The zero byte becomes two non-zero bytes, so a C string handed to JNI does not end early.
    EXPECT_EQ(engine::ToModifiedUtf8(std::string("a\0b", 3)),
              "a\xc0\x80"
              "b");
    // U+1F3AE as two surrogates of three bytes each, not one four-byte form.
    EXPECT_EQ(engine::ToModifiedUtf8("🎮"), "\xed\xa0\xbc\xed\xbe\xae");
}

TEST(JavaStringConversion, TruncatedSequencesAreReplacedByteByByte) {
    const engine::Utf16Text cut = engine::Utf8ToUtf16("\xe4\xb8");  // 中 without its last byte
    EXPECT_EQ(cut.text, u"\uFFFD\uFFFD");
    EXPECT_EQ(cut.replaced, 2);
    EXPECT_EQ(engine::Utf16ToUtf8(u"\xDC00x"), "\xef\xbf\xbdx");  // a low surrogate alone
}

}  // namespace
