/* A stranger's DLL for the planted-DLL test, copied beside the exe under the
   names of the libraries the exe loads. Loaded into a process, it appends
   "<its own file>|<process id>" and a line break to planted.log in its own
   folder, and does nothing else. No C runtime: it imports kernel32 alone, so
   it loads under any name and into any process. */
#include <windows.h>

static wchar_t g_path[MAX_PATH * 2];
static wchar_t g_log[MAX_PATH * 2];
static char g_line[MAX_PATH * 6 + 32];

static int AppendNumber(char *out, DWORD n) {
  char digits[12];
  int len = 0, i;
  do {
    digits[len++] = (char)('0' + n % 10);
    n /= 10;
  } while (n);
  for (i = 0; i < len; ++i) out[i] = digits[len - 1 - i];
  return len;
}

static void RecordLoad(HINSTANCE self) {
  DWORD n = GetModuleFileNameW(self, g_path, MAX_PATH * 2);
  DWORD i, slash = 0;
  int len;
  HANDLE log;
  DWORD written;
  if (n == 0 || n >= MAX_PATH * 2 - 16) return;
  for (i = 0; i < n; ++i) {
    g_log[i] = g_path[i];
    if (g_path[i] == L'\\' || g_path[i] == L'/') slash = i + 1;
  }
  lstrcpyW(g_log + slash, L"planted.log");
  len = WideCharToMultiByte(CP_UTF8, 0, g_path, (int)n, g_line, MAX_PATH * 6, NULL, NULL);
  if (len <= 0) return;
  g_line[len++] = '|';
  len += AppendNumber(g_line + len, GetCurrentProcessId());
  g_line[len++] = '\r';
  g_line[len++] = '\n';
  log = CreateFileW(g_log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (log == INVALID_HANDLE_VALUE) return;
  WriteFile(log, g_line, (DWORD)len, &written, NULL);
  CloseHandle(log);
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) RecordLoad(self);
  return TRUE;
}
