#include "platform/services_win.h"

#include <shellapi.h>
#include <shldisp.h>
#include <shlobj.h>

#include <string>

#include "platform/monitors_win.h"

namespace velmora {

void Win32WindowManager::SetTopmost(HWND hwnd, bool topmost) {
  SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

void Win32WindowManager::StartMoveLoop(HWND hwnd) {
  // The window that got the button press may hold the mouse capture; the system's move loop needs
  // it free. The caption hit code then makes default handling treat the press as a title-bar drag.
  ReleaseCapture();
  SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void Win32WindowManager::SendScreenSaveCommand(HWND hwnd) {
  // The cast through LONG sign-extends the value in a 64-bit WPARAM; its low word stays 0xF140,
  // which is SC_SCREENSAVE.
  SendMessageW(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(static_cast<LONG>(0xFFFFF140)), 0);
}

UINT Win32WindowManager::TrackPopup(HMENU menu, HWND owner, POINT at) {
  // The owner must be in front, or a click elsewhere would not close the menu.
  SetForegroundWindow(owner);
  const BOOL id = TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                   at.x, at.y, owner, nullptr);
  // A harmless message makes the owner's queue turn over after the menu, so that the next pop-up
  // does not vanish at once.
  PostMessageW(owner, WM_NULL, 0, 0);
  return static_cast<UINT>(id);
}

std::vector<MonitorArea> Win32WindowManager::Monitors() { return DisplayMonitors(); }

HRESULT Win32Shell::Call(ShellMethod method) {
  IShellDispatch* shell = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_Shell, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IShellDispatch, reinterpret_cast<void**>(&shell));
  if (FAILED(hr)) return hr;
  // Stays the result if the value matches no case.
  hr = E_FAIL;
  switch (method) {
    case ShellMethod::FindFiles: hr = shell->FindFiles(); break;
    case ShellMethod::FindComputer: hr = shell->FindComputer(); break;
    case ShellMethod::FileRun: hr = shell->FileRun(); break;
    case ShellMethod::Help: hr = shell->Help(); break;
    case ShellMethod::ShutdownWindows: hr = shell->ShutdownWindows(); break;
    case ShellMethod::TrayProperties: hr = shell->TrayProperties(); break;
    case ShellMethod::SetTime: hr = shell->SetTime(); break;
    case ShellMethod::CascadeWindows: hr = shell->CascadeWindows(); break;
    case ShellMethod::TileVertically: hr = shell->TileVertically(); break;
    case ShellMethod::TileHorizontally: hr = shell->TileHorizontally(); break;
    case ShellMethod::MinimizeAll: hr = shell->MinimizeAll(); break;
    case ShellMethod::UndoMinimizeALL: hr = shell->UndoMinimizeALL(); break;
    case ShellMethod::Suspend: hr = shell->Suspend(); break;
  }
  shell->Release();
  return hr;
}

HRESULT Win32Shell::StartProcess(std::wstring_view commandLine, int showState) {
  std::wstring line(commandLine);  // CreateProcessW may write into its command line
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // Without this flag the new process would ignore wShowWindow.
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(showState);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return HRESULT_FROM_WIN32(GetLastError());
  // Closing the handles does not end the process; keeping them would leak two per start.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return S_OK;
}

void Win32Shell::EmptyRecycleBin(HWND owner) {
  // An empty bin or a drive without one is no news to the user: the result goes unread.
  SHEmptyRecycleBinW(owner, L"", SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
}

// A null item clears the whole list instead of adding to it.
void Win32Shell::ClearRecentDocuments() { SHAddToRecentDocs(SHARD_PATHW, nullptr); }

void Win32Feedback::Beep() { MessageBeep(MB_OK); }

void Feedback::Message(HWND owner, std::wstring_view text, std::wstring_view title, UINT icon) {
  if (!gathering_) {
    Show(owner, text, title, icon);
    return;
  }
  // The first text decides the title and icon of the joined box; those of later messages are
  // dropped. "A" then "B" becomes "A", a blank line, "B".
  if (gatheredText_.empty()) {
    gatheredTitle_ = title;
    gatheredIcon_ = icon;
  } else {
    gatheredText_ += L"\n\n";
  }
  gatheredText_ += text;
}

void Feedback::BeginGathering() { gathering_ = true; }

void Feedback::EndGathering(HWND owner) {
  // Cleared before the box opens: a modal box dispatches messages, and a Message call made from
  // one of them must show at once.
  gathering_ = false;
  if (gatheredText_.empty()) return;
  // Taken into locals so the members are empty while the box is up. The clear calls are needed
  // because a moved-from string has no guaranteed content.
  const std::wstring text = std::move(gatheredText_), title = std::move(gatheredTitle_);
  gatheredText_.clear();
  gatheredTitle_.clear();
  Show(owner, text, title, gatheredIcon_);
}

void Win32Feedback::Show(HWND owner, std::wstring_view text, std::wstring_view title, UINT icon) {
  // A view need not end in a null character, which MessageBoxW requires, so both are copied.
  MessageBoxW(owner, std::wstring(text).c_str(), std::wstring(title).c_str(), MB_OK | icon);
}

bool Win32Feedback::Confirm(HWND owner, std::wstring_view text, std::wstring_view title) {
  return MessageBoxW(owner, std::wstring(text).c_str(), std::wstring(title).c_str(),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace velmora
