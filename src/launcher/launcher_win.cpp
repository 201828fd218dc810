/*
 * Connects the launcher's command table to the bar and to the system services. The constructor
 * gives the bar one handler per row; a handler passes its row and this object to
 * RunLauncherCommand, which calls back through the LauncherHost overrides. Failed HRESULTs from
 * starting a process or calling the shell come back as readable text, which the runner hands to
 * ShowFailure.
 */
#include "launcher/launcher_win.h"

#include <cstdio>

#include "platform/wide_win.h"

namespace velmora {

namespace {

// The system's words for a failure code, with the code itself.
std::string SystemErrorText(HRESULT hr) {
  // Codes made from a system error read best as that error.
  const DWORD code = HRESULT_FACILITY(hr) == FACILITY_WIN32 ? static_cast<DWORD>(HRESULT_CODE(hr))
                                                             : static_cast<DWORD>(hr);
  // With ALLOCATE_BUFFER the system allocates the text and stores its address here, hence the cast
  // of a pointer to the pointer. LocalFree must release it, after the words are copied.
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring words(buffer ? buffer : L"", n);
  if (buffer) LocalFree(buffer);
  // System messages usually end in a line break, which would split the text from the code added
  // below.
  while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' '))
    words.pop_back();
  char hex[16];
  // The full HRESULT is shown even when the lookup used its short form: 0x80070002 is looked up as
  // 2 but printed whole.
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(hr));
  return words.empty() ? std::string("エラー ") + hex : Utf8(words) + " (" + hex + ")";
}

}  // namespace

Launcher::Launcher(Form1& bar, Services& services) : bar_(bar), services_(services) {
  // The row is captured by copy, but `this` is a plain pointer, so the launcher must outlive its
  // handlers; the destructor removes them.
  for (const LauncherCommand& row : LauncherCommands())
    bar_.SetHandler(row.command, [this, row] { RunLauncherCommand(row, *this); });
}

Launcher::~Launcher() {
  // The bar is used here, so it must still exist when the launcher is destroyed.
  for (const LauncherCommand& row : LauncherCommands()) bar_.SetHandler(row.command, nullptr);
}

void Launcher::SaveWindowState() { bar_.SaveWindowState(); }

std::optional<std::string> Launcher::StartProcess(std::string_view commandLine, int showState) {
  const HRESULT hr = services_.shell.StartProcess(Wide(commandLine), showState);
  if (SUCCEEDED(hr)) return std::nullopt;
  return SystemErrorText(hr);
}

std::optional<std::string> Launcher::CallShell(ShellMethod method) {
  const HRESULT hr = services_.shell.Call(method);
  if (SUCCEEDED(hr)) return std::nullopt;
  return SystemErrorText(hr);
}

// As every close of the bar: an open playlist is saved and closed with it.
void Launcher::CloseBar() { DestroyWindow(bar_.hwnd()); }

void Launcher::EmptyRecycleBin() { services_.shell.EmptyRecycleBin(bar_.hwnd()); }
void Launcher::ClearRecentDocuments() { services_.shell.ClearRecentDocuments(); }
void Launcher::Beep() { services_.feedback.Beep(); }

void Launcher::ShowFailure(const std::string& text) {
  services_.feedback.Message(bar_.hwnd(), Wide(text), L"Velmora", MB_ICONEXCLAMATION);
}

}  // namespace velmora
