#pragma once
// The ANSI code page through glibc's iconv, standing in for the Windows one.
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/text_codec.h"

namespace velmora::test {

class IconvCodec : public AnsiCodec {
 public:
  // Throws std::runtime_error when iconv does not know `codePage`.
  explicit IconvCodec(const std::string& codePage = "CP932");
  ~IconvCodec() override;
  IconvCodec(const IconvCodec&) = delete;
  IconvCodec& operator=(const IconvCodec&) = delete;

  // nullopt also for characters iconv maps one way only, as Windows
  // refuses best-fit mappings.
  std::optional<std::string> FromUtf8(std::string_view utf8) const override;
  std::string ToUtf8(std::string_view ansi) const override;

 private:
  // Conversions keep state, so a handle serves one call at a time.
  iconv_t to_ansi_;
  iconv_t to_utf8_;
};

}  // namespace velmora::test
