#pragma once
// Whole-file reads and crash-safe whole-file writes. Paths are UTF-8.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class ReadStatus {
  Read,        // `bytes` holds the whole file
  Missing,     // no such file (or no such folder on the way)
  Unreadable,  // it is there but could not be read: held by another program,
               // access denied, an I/O error, too large; `reason` says which
};

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  std::string reason;  // the system's own words, UTF-8; empty unless Unreadable
};

struct FileWrite {
  bool ok = false;
  std::string reason;  // the system's own words, UTF-8; empty when ok
  explicit operator bool() const { return ok; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // One attempt, no waiting.
  virtual FileRead Load(const std::string& path) = 0;
  // Writes a temporary file beside `path`, then swaps it in with one call,
  // so a failure at any point leaves the previous file whole.
  virtual FileWrite ReplaceAll(const std::string& path, std::string_view bytes) = 0;
  // false when nothing was removed, a missing file included.
  virtual bool Remove(const std::string& path) = 0;
  // The pause between two tries of an unreadable file.
  virtual void Pause(std::chrono::milliseconds span);

  // The bytes of a file that was read; nullopt when missing or unreadable.
  std::optional<std::string> ReadAll(const std::string& path);
};

// The name of the temporary that ReplaceAll writes beside `path`.
std::string TemporaryOf(const std::string& path);

}  // namespace velmora
