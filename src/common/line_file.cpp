#include "common/line_file.h"

namespace velmora {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr const char* kLineBreakInEntry = "項目の中に改行があります。";

}  // namespace

std::string EncodeLines(const std::vector<std::string>& lines, const AnsiCodec& codec) {
  std::size_t size = kUtf8Bom.size();
  for (const std::string& line : lines) size += line.size() + kLineEnd.size();
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += kLineEnd;
  }
  // One conversion for the whole file: every line must fit the code page,
  // or the file goes out as UTF-8 so nothing is lost or substituted.
  if (std::optional<std::string> ansi = codec.FromUtf8(text)) {
    // ANSI text that happens to start with the mark's bytes (possible in
    // single-byte code pages) would read back as UTF-8; write it as UTF-8.
    if (!ansi->starts_with(kUtf8Bom)) return std::move(*ansi);
  }
  text.insert(0, kUtf8Bom);
  return text;
}

std::vector<std::string> DecodeLines(std::string_view bytes, const AnsiCodec& codec) {
  std::string text;
  if (bytes.starts_with(kUtf8Bom)) {
    text.assign(bytes.substr(kUtf8Bom.size()));
  } else {
    text = codec.ToUtf8(bytes);
  }
  // Lines end at LF; a CR before it belongs to the terminator. A last line
  // without a terminator is still a line.
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

std::string LineFiles::PathOf(std::string_view name) const {
  // An empty folder means a name relative to the current folder, not the
  // root of the current drive.
  if (folder_.empty()) return std::string(name);
  std::string path = folder_;
  if (!path.ends_with('\\') && !path.ends_with('/')) path += '\\';
  path += name;
  return path;
}

std::optional<std::vector<std::string>> LinesRead::value() const {
  if (!ok()) return std::nullopt;
  return lines;
}

LinesRead LineFiles::Load(std::string_view name) const {
  LinesRead result;
  result.path = PathOf(name);
  FileRead read = fs_.Load(result.path);
  for (int tries = 1; read.status == ReadStatus::Unreadable && tries < kReadTries; ++tries) {
    fs_.Pause(kReadPause);
    read = fs_.Load(result.path);
  }
  result.status = read.status;
  if (read.status == ReadStatus::Read) result.lines = DecodeLines(read.bytes, codec_);
  if (read.status == ReadStatus::Unreadable) result.reason = std::move(read.reason);
  return result;
}

std::optional<std::vector<std::string>> LineFiles::Read(std::string_view name) const {
  LinesRead read = Load(name);
  if (!read.ok()) return std::nullopt;
  return std::move(read.lines);
}

FileWrite LineFiles::Write(std::string_view name, const std::vector<std::string>& lines) const {
  for (const std::string& line : lines) {
    // It would read back as two entries and shift every later one.
    if (line.find_first_of("\r\n") != std::string::npos) return {false, kLineBreakInEntry};
  }
  return fs_.ReplaceAll(PathOf(name), EncodeLines(lines, codec_));
}

bool LineFiles::Remove(std::string_view name) const { return fs_.Remove(PathOf(name)); }

}  // namespace velmora
