/*
 * Reads, stamps, replaces and deletes files through Win32, adding no state: each call works from
 * its path alone.
 */
#pragma once
#include "platform/file_system.h"

namespace velmora {

class Win32FileSystem final : public FileSystem {
 public:
  FileRead Load(const std::string& path, std::uint64_t largest) override;
  std::optional<FileStamp> StampOf(const std::string& path) override;
  FileWrite ReplaceAll(const std::string& path, std::string_view bytes) override;
  bool Remove(const std::string& path) override;
};

}  // namespace velmora
