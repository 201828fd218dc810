#pragma once
// Conversion between the program's UTF-8 text and the system's ANSI code page.
// Windows implements it with the real code page; tests use iconv.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class AnsiCodec {
 public:
  virtual ~AnsiCodec() = default;
  // nullopt when some character has no exact form in the code page
  // (no best-fit substitutions, no "?").
  virtual std::optional<std::string> FromUtf8(std::string_view utf8) const = 0;
  // Bytes the code page cannot decode become U+FFFD.
  virtual std::string ToUtf8(std::string_view ansi) const = 0;
};

}  // namespace velmora
