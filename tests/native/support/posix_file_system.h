#pragma once
// Real files on a POSIX system for tests: the program's "\" separators are
// read as "/".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace velmora::test {

class PosixFileSystem : public FileSystem {
 public:
  // Refuses a file past `largest` by its size, before reading, as the
  // program's own does.
  FileRead Load(const std::string& path, std::uint64_t largest) override;
  std::optional<FileStamp> StampOf(const std::string& path) override;
  // Writes "<path>.tmp-XXXXXX" beside the target, syncs it and renames it
  // over the target; the temporary is removed on every failure.
  FileWrite ReplaceAll(const std::string& path, std::string_view bytes) override;
  // Records the pause instead of sleeping.
  void Pause(std::chrono::milliseconds span) override;

  // The next `heldFor` loads find the file held by another program.
  int heldFor = 0;
  int loads = 0;
  std::size_t largestRead = 0;  // the most bytes one Load held
  std::vector<std::chrono::milliseconds> pauses;

  // A step of ReplaceAll that tests make fail as a read-only folder, a full
  // disk or a failing device would. Root writes into read-only folders, so
  // a test that must also hold for root injects the failure instead.
  enum class Step { CreateTemporary, Write, Sync, Rename };
  std::optional<Step> failAt;
  // false when nothing was removed, a missing file included.
  bool Remove(const std::string& path) override;

  static std::string NativePath(std::string_view path);

 private:
  bool Fails(Step step) const;
};

}  // namespace velmora::test
