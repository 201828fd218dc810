#pragma once
// Whole-file reads and crash-safe whole-file writes. Paths are UTF-8.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class ReadStatus {
  Read,        // `bytes` holds the whole file
  Missing,     // no such file (or no such folder on the way)
  Unreadable,  // it is there but could not be read: held by another program,
               // access denied, an I/O error; `reason` says which
  TooLarge,    // bigger than the caller takes: refused by its size, unread
};

// What tells one version of a file from another without reading it: another
// program that rewrites the file changes one or both.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t writeTime = 0;  // the system's clock, in its own units
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of a file whose stamp could not be read: equal to no real one,
// so such a file always counts as changed.
inline constexpr FileStamp kUnknownStamp{UINT64_MAX, UINT64_MAX};

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  std::string reason;  // the system's own words, UTF-8; empty unless Unreadable
  FileStamp stamp;     // when Read: the file's as it was opened
};

struct FileWrite {
  bool ok = false;
  std::string reason;  // the system's own words, UTF-8; empty when ok
  explicit operator bool() const { return ok; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // One attempt, no waiting. A file of more than `largest` bytes is
  // TooLarge, told by its size before anything is read or allocated.
  virtual FileRead Load(const std::string& path, std::uint64_t largest) = 0;
  // The file's stamp now; nullopt when there is no such file, kUnknownStamp
  // when it is there but its stamp cannot be read.
  virtual std::optional<FileStamp> StampOf(const std::string& path) = 0;
  // Writes a temporary file beside `path`, then swaps it in with one call,
  // so a failure at any point leaves the previous file whole.
  virtual FileWrite ReplaceAll(const std::string& path, std::string_view bytes) = 0;
  // false when nothing was removed, a missing file included.
  virtual bool Remove(const std::string& path) = 0;
  // The pause between two tries of an unreadable file.
  virtual void Pause(std::chrono::milliseconds span);

  // The bytes of a file that was read; nullopt when missing, unreadable or
  // larger than `largest`.
  std::optional<std::string> ReadAll(const std::string& path, std::uint64_t largest = UINT64_MAX);
};

// The name of the temporary that ReplaceAll writes beside `path`.
std::string TemporaryOf(const std::string& path);

}  // namespace velmora
