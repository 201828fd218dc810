// Another program at the program's files, for the end-to-end tests:
//   file_witness rewrite FILE FINISHED HALF GO MS
//       rewrites FILE in place as a slow editor would: cuts it to nothing,
//       writes the first half of FINISHED's bytes, creates HALF, waits (at
//       most MS) until GO exists, then writes the rest; exit code 0 once FILE
//       holds FINISHED whole
//   file_witness message
//       prints the text of the message box titled Velmora, in UTF-8, or "none"
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

bool Exists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

bool WriteAll(HANDLE file, const char* data, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) && written == size && FlushFileBuffers(file);
}

int Rewrite(wchar_t** argv) {
  HANDLE source = CreateFileW(argv[3], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (source == INVALID_HANDLE_VALUE) return 3;
  std::string bytes(GetFileSize(source, nullptr), '\0');
  DWORD got = 0;
  const bool read = ReadFile(source, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                    got == bytes.size();
  CloseHandle(source);
  if (!read) return 3;
  // In place, sharing reads and writes, as editors that do not save through
  // a temporary do: a reader meanwhile finds whatever is there.
  HANDLE file = CreateFileW(argv[2], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 4;
  const DWORD half = static_cast<DWORD>(bytes.size() / 2);
  if (!SetEndOfFile(file) || !WriteAll(file, bytes.data(), half)) return 5;
  HANDLE mark = CreateFileW(argv[4], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (mark == INVALID_HANDLE_VALUE) return 6;
  CloseHandle(mark);
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(_wtoi(argv[6]));
  while (!Exists(argv[5])) {
    if (GetTickCount64() >= end) return 7;
    Sleep(20);
  }
  if (!WriteAll(file, bytes.data() + half, static_cast<DWORD>(bytes.size()) - half)) return 5;
  CloseHandle(file);
  return 0;
}

int Message() {
  HWND box = FindWindowW(L"#32770", L"Velmora");
  HWND text = box ? GetDlgItem(box, 0xFFFF) : nullptr;  // the box's static text
  if (!text) {
    std::printf("none\n");
    return 1;
  }
  wchar_t wide[4096] = {};
  GetWindowTextW(text, wide, 4096);
  char utf8[16384] = {};
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::fwrite(utf8, 1, std::strlen(utf8), stdout);
  std::printf("\n");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 7 && std::wcscmp(argv[1], L"rewrite") == 0) return Rewrite(argv);
  if (argc == 2 && std::wcscmp(argv[1], L"message") == 0) return Message();
  return 2;
}
