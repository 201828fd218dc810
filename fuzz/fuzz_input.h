#pragma once
// Cuts a fuzzer's bytes into the pieces a target needs: a few option bytes
// first, the rest as a file's contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_file.h"
#include "common/number_text.h"
#include "support/iconv_codec.h"

namespace velmora::fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  // Up to the next 0xFF byte (not kept), or everything left.
  std::string_view Piece() {
    const std::size_t end = rest_.find('\xFF');
    const std::string_view piece = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    return piece;
  }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// The code page of a Japanese system, as the program's files are read there.
inline const AnsiCodec& Cp932() {
  static const test::IconvCodec codec{"CP932"};
  return codec;
}

// The formats users' locales write numbers in.
inline NumberFormat FormatFor(std::uint8_t choice) {
  switch (choice % 4) {
    case 0: return {".", "-"};
    case 1: return {",", "-"};
    case 2: return {",", "\xE2\x88\x92"};  // U+2212, as some locales write minus
    default: return {"\xC2\xB7", "(-)"};
  }
}

// A failed check in a target: libFuzzer keeps the input that caused it.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace velmora::fuzz
