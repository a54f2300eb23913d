#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The game holds text as UTF-8; Java strings are UTF-16, and JNI names and NewStringUTF
// take "modified" UTF-8 (NUL as two bytes, characters beyond U+FFFF as two surrogates).
// Invalid input never reaches the JVM: each bad byte or lone surrogate becomes U+FFFD.
struct Utf16Text {
    std::u16string text;
    int replaced = 0;  // bytes or units that were not valid and became U+FFFD
};

Utf16Text Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// For FindClass, GetStaticMethodID and field look-ups.
std::string ToModifiedUtf8(std::string_view utf8);

// A new local reference to a Java string holding `utf8` (through UTF-16, so any character
// survives); nullptr with a pending exception when the JVM is out of memory.
jstring NewJavaString(JNIEnv& env, std::string_view utf8);
// The text of a Java string as UTF-8; none for a null reference.
std::optional<std::string> ReadJavaString(JNIEnv& env, jstring text);

}  // namespace engine
