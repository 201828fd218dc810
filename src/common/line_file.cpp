#include "common/line_file.h"

#include "common/pbkdf2.h"

#include "common/unicode_text.h"

namespace velmora {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr const char* kLineBreakInEntry = "項目の中に改行があります。";
constexpr const char* kTooLarge = "ファイルが大きすぎます（読み込めるのは 64 MB までです）。";
constexpr const char* kTooManyLines = "行が多すぎます（読み込めるのは 1048576 行までです）。";
static_assert(kLargestLineFile == 64u * 1024 * 1024 && kMostLines == 1048576, "the texts above name the limits");

bool ReadsAsUnicode(std::string_view ansi) {
  return ansi.starts_with(kUtf8Bom) || ansi.starts_with(kUtf16LeBom) || ansi.starts_with(kUtf16BeBom) ||
         (HasNonAscii(ansi) && IsUtf8(ansi));
}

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
    // ANSI bytes that the reader would take for another encoding (a mark at
    // the start, or text that is all well-formed UTF-8) go out as UTF-8.
    if (!ReadsAsUnicode(*ansi)) return std::move(*ansi);
  }
  text.insert(0, kUtf8Bom);
  return text;
}

namespace {

// The file's text as UTF-8: a view of `bytes` themselves when they are
// UTF-8 already (plain ASCII is the same in every code page), else of `owned`.
std::string_view Decode(std::string_view bytes, const AnsiCodec& codec, std::string& owned) {
  if (bytes.starts_with(kUtf8Bom)) {
    const std::string_view rest = bytes.substr(kUtf8Bom.size());
    if (IsUtf8(rest)) return rest;
    return owned = ValidUtf8(rest);
  }
  if (bytes.starts_with(kUtf16LeBom)) return owned = Utf8FromUtf16(bytes.substr(kUtf16LeBom.size()), false);
  if (bytes.starts_with(kUtf16BeBom)) return owned = Utf8FromUtf16(bytes.substr(kUtf16BeBom.size()), true);
  // What editors save today: UTF-8 without a mark. Text in a double-byte
  // code page is almost never well-formed UTF-8 as well.
  if (!HasNonAscii(bytes) || IsUtf8(bytes)) return bytes;
  return owned = codec.ToUtf8(bytes);
}

// More lines than `most`, counted without making any: a line ends as
// SplitLines ends one.
bool MoreLinesThan(std::string_view text, std::size_t most) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      if (++lines > most) return true;
    }
  }
  // A last line without its line end.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') ++lines;
  return lines > most;
}

// A line ends at CR LF, LF or a lone CR. A last line without a terminator
// is still a line. A NUL is dropped, so the rest of its line is kept.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t start = i;
    bool nul = false;
    for (; i < n; ++i) {
      const auto c = static_cast<unsigned char>(p[i]);
      if (c > '\r') continue;
      if (c == '\r' || c == '\n') break;
      if (c == '\0') nul = true;
    }
    std::string& line = lines.emplace_back(p + start, i - start);
    if (nul) std::erase(line, '\0');
    if (i < n) i += (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
  }
  return lines;
}

}  // namespace

std::string DecodeText(std::string_view bytes, const AnsiCodec& codec) {
  std::string owned;
  return std::string(Decode(bytes, codec, owned));
}

std::vector<std::string> DecodeLines(std::string_view bytes, const AnsiCodec& codec) {
  std::string owned;
  std::vector<std::string> lines = SplitLines(Decode(bytes, codec, owned));
  // "Setting" may hold a clear password: no copy of it outlives the read.
  WipeBytes(owned.data(), owned.size());
  return lines;
}

std::string LineBreaksToSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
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
  FileRead read = fs_.Load(result.path, kLargestLineFile);
  for (int tries = 1; read.status == ReadStatus::Unreadable && tries < kReadTries; ++tries) {
    fs_.Pause(kReadPause);
    read = fs_.Load(result.path, kLargestLineFile);
  }
  result.status = read.status;
  if (read.status == ReadStatus::Unreadable) result.reason = std::move(read.reason);
  if (read.status == ReadStatus::TooLarge) result.reason = kTooLarge;
  if (read.status != ReadStatus::Read) return result;
  std::string owned;
  const std::string_view text = Decode(read.bytes, codec_, owned);
  if (MoreLinesThan(text, kMostLines)) {
    result.status = ReadStatus::TooLarge;
    result.reason = kTooManyLines;
  } else {
    result.lines = SplitLines(text);
    result.stamp = read.stamp;
  }
  // "Setting" may hold a clear password: no copy of it outlives the read.
  WipeBytes(owned.data(), owned.size());
  WipeBytes(read.bytes.data(), read.bytes.size());
  return result;
}

std::optional<FileStamp> LineFiles::StampOf(std::string_view name) const { return fs_.StampOf(PathOf(name)); }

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

int LineFiles::RemoveTemporaries(std::span<const std::string_view> names) const {
  int removed = 0;
  for (std::string_view name : names) removed += fs_.Remove(TemporaryOf(PathOf(name))) ? 1 : 0;
  return removed;
}

}  // namespace velmora
