#pragma once
// Real files on a POSIX system for tests: the program's "\" separators are
// read as "/".
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace velmora::test {

class PosixFileSystem : public FileSystem {
 public:
  std::optional<std::string> ReadAll(const std::string& path) override;
  // Writes "<path>.tmp-XXXXXX" beside the target, syncs it and renames it
  // over the target; the temporary is removed on every failure.
  bool ReplaceAll(const std::string& path, std::string_view bytes) override;
  // false when nothing was removed, a missing file included.
  bool Remove(const std::string& path) override;

  static std::string NativePath(std::string_view path);
};

}  // namespace velmora::test
