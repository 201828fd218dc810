#pragma once
#include "platform/text_codec.h"

namespace velmora {

// The system's ANSI code page (932 on a Japanese system).
class Win32AnsiCodec final : public AnsiCodec {
 public:
  std::optional<std::string> FromUtf8(std::string_view utf8) const override;
  std::string ToUtf8(std::string_view ansi) const override;
};

}  // namespace velmora
