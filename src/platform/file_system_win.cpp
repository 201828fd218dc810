#include "platform/file_system_win.h"

#include <windows.h>

#include <cstdint>

#include "platform/system_error_win.h"
#include "platform/wide_win.h"

namespace velmora {

namespace {
struct Handle {
  HANDLE h;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

FileStamp StampFrom(DWORD sizeHigh, DWORD sizeLow, const FILETIME& written) {
  return {(std::uint64_t{sizeHigh} << 32) | sizeLow,
          (std::uint64_t{written.dwHighDateTime} << 32) | written.dwLowDateTime};
}

FileRead Unreadable(DWORD code) { return {ReadStatus::Unreadable, {}, SystemErrorText(code), {}}; }

FileWrite WriteFailed(DWORD code) { return {false, SystemErrorText(code)}; }
}  // namespace

FileRead Win32FileSystem::Load(const std::string& path, std::uint64_t largest) {
  Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return {};
    return Unreadable(code);
  }
  // Size and write time from the open file, before a byte is read: a
  // writer that changes it from here on leaves a stamp its reader does not
  // match.
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.h, &info)) return Unreadable(GetLastError());
  const FileStamp stamp = StampFrom(info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime);
  if (stamp.size > largest || stamp.size > SIZE_MAX) return {ReadStatus::TooLarge, {}, {}, stamp};
  FileRead read{ReadStatus::Read, std::string(static_cast<size_t>(stamp.size), '\0'), {}, stamp};
  size_t done = 0;
  while (done < read.bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(read.bytes.size() - done);
    if (!ReadFile(file.h, read.bytes.data() + done, want, &got, nullptr)) return Unreadable(GetLastError());
    if (got == 0) break;
    done += got;
  }
  read.bytes.resize(done);
  return read;
}

FileWrite Win32FileSystem::ReplaceAll(const std::string& path, std::string_view bytes) {
  const std::wstring target = Wide(path);
  const std::wstring temp = Wide(TemporaryOf(path));
  {
    Handle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    if (file.h == INVALID_HANDLE_VALUE) return WriteFailed(GetLastError());
    DWORD written = 0;
    bool ok = WriteFile(file.h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
    // A short write without an error is a full disk.
    DWORD code = ok ? ERROR_DISK_FULL : GetLastError();
    ok = ok && written == bytes.size();
    if (ok && !FlushFileBuffers(file.h)) {
      ok = false;
      code = GetLastError();
    }
    if (!ok) {
      CloseHandle(file.h);
      file.h = INVALID_HANDLE_VALUE;
      DeleteFileW(temp.c_str());
      return WriteFailed(code);
    }
  }
  // One rename from the old file to the new one: no moment without a whole
  // file. Not ReplaceFileW: under Wine a failed one (the target held open)
  // leaves a stray backup file of its own beside the target.
  if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {true, {}};
  const DWORD code = GetLastError();
  DeleteFileW(temp.c_str());
  return WriteFailed(code);
}

std::optional<FileStamp> Win32FileSystem::StampOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
    return StampFrom(data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
  const DWORD code = GetLastError();
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return std::nullopt;
  return kUnknownStamp;
}

bool Win32FileSystem::Remove(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != 0; }

}  // namespace velmora
