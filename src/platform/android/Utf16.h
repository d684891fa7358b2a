// Java strings are UTF-16; the game's are UTF-8. JNI's own "UTF" functions speak modified UTF-8,
// which writes characters outside the BMP (emoji) as two surrogates of three bytes each and NUL as two
// bytes, so the bridge converts through UTF-16 itself. Malformed input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace torvane {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace torvane
