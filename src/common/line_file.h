#pragma once
// Line files: one value per line, CR LF, in the ANSI code page. A file whose
// text the code page cannot hold is written as UTF-8 with a byte-order mark
// instead, and every reader accepts that mark.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace velmora {

std::string EncodeLines(const std::vector<std::string>& lines, const AnsiCodec& codec);
std::vector<std::string> DecodeLines(std::string_view bytes, const AnsiCodec& codec);

class LineFiles {
 public:
  LineFiles(FileSystem& fs, const AnsiCodec& codec, std::string folder)
      : fs_(fs), codec_(codec), folder_(std::move(folder)) {}

  // folder + "\" + name
  std::string PathOf(std::string_view name) const;
  // nullopt when the file is missing or unreadable.
  std::optional<std::vector<std::string>> Read(std::string_view name) const;
  bool Write(std::string_view name, const std::vector<std::string>& lines) const;
  bool Remove(std::string_view name) const;

 private:
  FileSystem& fs_;
  const AnsiCodec& codec_;
  std::string folder_;
};

}  // namespace velmora
