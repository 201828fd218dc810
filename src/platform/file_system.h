#pragma once
// Whole-file reads and crash-safe whole-file writes. Paths are UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // nullopt when the file is missing or cannot be read.
  virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
  // Writes a temporary file beside `path`, then swaps it in with one call,
  // so a failure at any point leaves the previous file whole. false on failure.
  virtual bool ReplaceAll(const std::string& path, std::string_view bytes) = 0;
  virtual bool Remove(const std::string& path) = 0;
};

}  // namespace velmora
