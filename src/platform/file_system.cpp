/*
 * Supplies the parts of FileSystem that need no particular system: the sleep between tries, a
 * simpler read over Load, and the temporary's name.
 */
#include "platform/file_system.h"

#include <thread>

namespace velmora {

void FileSystem::Pause(std::chrono::milliseconds span) { std::this_thread::sleep_for(span); }

std::optional<std::string> FileSystem::ReadAll(const std::string& path, std::uint64_t largest) {
  FileRead read = Load(path, largest);
  // An empty file that was read gives an empty string, not nullopt.
  if (read.status != ReadStatus::Read) return std::nullopt;
  return std::move(read.bytes);
}

std::string TemporaryOf(const std::string& path) { return path + ".tmp"; }

}  // namespace velmora
