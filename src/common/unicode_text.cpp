/*
 * Checks UTF-8, repairs it, and converts UTF-16 bytes to it. SequenceAt holds the rules of
 * well-formed UTF-8 for both IsUtf8, which stops at the first failure, and ValidUtf8, which puts
 * U+FFFD in its place and goes on. Utf8FromUtf16 joins surrogate pairs into code points first and
 * leaves the encoding to AppendCodePoint.
 */
#include "common/unicode_text.h"

#include <cstdint>

namespace velmora {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at the start of `bytes`, 0 when
// there is none.
std::size_t SequenceAt(std::string_view bytes) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // `bytes` must not be empty, since the first byte is read unchecked; both callers test for that
  // in their loops.
  const unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    // 80 to BF only continue a sequence, C0 and C1 could only begin overlong forms, and F5 upwards
    // would lie past U+10FFFF.
    return 0;
  }
  if (bytes.size() < length) return 0;
  if (b(1) < low || b(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (b(i) < 0x80 || b(i) > 0xBF) return 0;
  }
  return length;
}

// Expects a code point up to U+10FFFF that is no surrogate; the caller sorts those out. U+3042
// takes the three-byte branch and becomes E3 81 82.
void AppendCodePoint(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = SequenceAt(bytes.substr(i));
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool HasNonAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

std::string ValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t n = SequenceAt(bytes);
    if (n == 0) {
      out += kReplacement;
      // Only one byte is skipped, because the next may begin a good sequence: E3 81 41 gives two
      // U+FFFD and then "A".
      bytes.remove_prefix(1);
    } else {
      out.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
  return out;
}

std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  // A two-byte unit grows to at most three bytes of UTF-8, and a four-byte pair stays at four.
  out.reserve(bytes.size() + bytes.size() / 2);
  const auto unit = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(bytes[at]), second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? static_cast<std::uint32_t>(first << 8 | second)
                     : static_cast<std::uint32_t>(second << 8 | first);
  };
  const std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    const std::uint32_t c = unit(2 * i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
      const std::uint32_t next = unit(2 * (i + 1));
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // Each half carries ten bits above the 0x10000 base: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200 = U+1F600. The extra ++i skips the low half just used.
        AppendCodePoint(out, 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    // What arrives here is a high half with no low half after it, or a lone low half. Only this
    // unit is replaced; the one after it is still decoded on its own.
    if (c >= 0xD800 && c <= 0xDFFF) {
      out += kReplacement;
    } else {
      AppendCodePoint(out, c);
    }
  }
  if (bytes.size() % 2 != 0) out += kReplacement;
  return out;
}

}  // namespace velmora
