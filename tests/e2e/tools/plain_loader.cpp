// The planted-DLL test's control: loads each library named on the command
// line the plain way, LoadLibraryW with a bare name and the default search,
// as a careless program does. One line each: "NAME|FILE" with the file it
// got, "NAME|-" when none loaded. Copied beside the exe, it shows whether a
// planted copy there is taken.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) {
    wchar_t path[MAX_PATH * 2] = L"-";
    if (HMODULE module = LoadLibraryW(argv[i])) GetModuleFileNameW(module, path, MAX_PATH * 2);
    char line[MAX_PATH * 8];
    const int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, line, sizeof line / 2, nullptr, nullptr);
    if (n <= 0) return 2;
    line[n - 1] = '|';
    WideCharToMultiByte(CP_UTF8, 0, path, -1, line + n, static_cast<int>(sizeof line) - n, nullptr, nullptr);
    std::printf("%s\n", line);
  }
  return 0;
}
