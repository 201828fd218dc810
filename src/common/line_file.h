#pragma once
// Line files: one value per line, CR LF, in the ANSI code page. A file whose
// text the code page cannot hold is written as UTF-8 with a byte-order mark
// instead. Readers take what other editors save as well: CR LF, LF or CR
// line ends; UTF-8 with or without the mark, UTF-16 with its mark.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace velmora {

std::string EncodeLines(const std::vector<std::string>& lines, const AnsiCodec& codec);
// The file's text as UTF-8: after a UTF-8 or UTF-16 mark in that encoding,
// else as UTF-8 when it is well-formed UTF-8 and not plain ASCII, else in the
// code page.
std::string DecodeText(std::string_view bytes, const AnsiCodec& codec);
// DecodeText split into lines.
std::vector<std::string> DecodeLines(std::string_view bytes, const AnsiCodec& codec);

// `text` with each line break (CR LF, LF or CR) made a space: what an entry
// typed or pasted with one is written as.
std::string LineBreaksToSpaces(std::string_view text);

// A file another program holds for a moment (a backup, a virus scan) is
// tried again this many times in all, with this pause between two tries.
inline constexpr int kReadTries = 6;
inline constexpr std::chrono::milliseconds kReadPause{100};

// The program's files are a few kilobytes, and a playlist of 100 000 entries
// about 10 MB: a file past either limit is not one the program wrote. It is
// refused by its size before anything is read, at once (no second try), and
// counts as unreadable, so nothing is written over it unasked. The count of
// lines bounds the memory a file of nothing but line ends would take.
inline constexpr std::uint64_t kLargestLineFile = std::uint64_t{64} << 20;
inline constexpr std::size_t kMostLines = std::size_t{1} << 20;

struct LinesRead {
  ReadStatus status = ReadStatus::Missing;
  std::vector<std::string> lines;  // only when Read
  std::string path;
  std::string reason;  // why, when Unreadable or TooLarge: the system's words or the limit
  // When Read: the file's stamp before it was read, to tell later whether
  // another program has written it since.
  std::optional<FileStamp> stamp;

  bool ok() const { return status == ReadStatus::Read; }
  bool missing() const { return status == ReadStatus::Missing; }
  // There but not read: held, denied, too large (the reason says which).
  bool unreadable() const { return status == ReadStatus::Unreadable || status == ReadStatus::TooLarge; }
  // The lines when read, nullopt otherwise.
  std::optional<std::vector<std::string>> value() const;
};

class LineFiles {
 public:
  LineFiles(FileSystem& fs, const AnsiCodec& codec, std::string folder)
      : fs_(fs), codec_(codec), folder_(std::move(folder)) {}

  // folder + "\" + name
  std::string PathOf(std::string_view name) const;
  // Reads and decodes; an unreadable file is tried kReadTries times, one
  // past the limits above only once.
  LinesRead Load(std::string_view name) const;
  // The file's stamp now: nullopt when it is missing.
  std::optional<FileStamp> StampOf(std::string_view name) const;
  // Load's lines; nullopt when the file is missing or stayed unreadable.
  std::optional<std::vector<std::string>> Read(std::string_view name) const;
  // Refuses, and leaves the file as it was, when an entry holds a line break.
  FileWrite Write(std::string_view name, const std::vector<std::string>& lines) const;
  bool Remove(std::string_view name) const;
  // Removes the temporaries a save cut short (a kill, a power cut) left
  // beside these files; how many went.
  int RemoveTemporaries(std::span<const std::string_view> names) const;

 private:
  FileSystem& fs_;
  const AnsiCodec& codec_;
  std::string folder_;
};

}  // namespace velmora
