#pragma once
// UTF-8 and UTF-16 bytes as the program's UTF-8 text, with no help from the
// system: what the line-file reader needs to tell encodings apart.
#include <string>
#include <string_view>

namespace velmora {

// True when every byte sequence is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view bytes);
// True when some byte is not ASCII.
bool HasNonAscii(std::string_view bytes);
// Well-formed UTF-8, each ill-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view bytes);
// UTF-16 code units, two bytes each, in the given byte order; an unpaired
// surrogate or an odd last byte becomes U+FFFD.
std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian);

}  // namespace velmora
