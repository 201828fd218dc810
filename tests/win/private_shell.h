#pragma once
// The real shell for the tests that must see a program start or the private
// recycle bin empty, with a guard in front: a power or session command, the
// recent-documents list, or a bin outside the build tree's own home never
// reach the system, whatever a test chooses by mistake.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/services_win.h"

namespace velmora::testing {

// Whether the home Wine keeps its trash in is the private one under
// build/wine (Wine passes XDG_DATA_HOME on to its programs).
inline bool HomeIsPrivate() {
  wchar_t buf[1024] = {};
  if (!GetEnvironmentVariableW(L"XDG_DATA_HOME", buf, 1024) && !GetEnvironmentVariableW(L"HOME", buf, 1024))
    return false;
  return std::wstring_view(buf).find(L"/build/wine/home") != std::wstring_view::npos;
}

class PrivateShell final : public Shell {
 public:
  HRESULT Call(ShellMethod method) override {
    if (method == ShellMethod::ShutdownWindows || method == ShellMethod::Suspend) return Refuse();
    return real_.Call(method);
  }
  HRESULT StartProcess(std::wstring_view commandLine, int showState) override {
    const std::wstring line(commandLine);
    if (line.find(L"rundll") != std::wstring::npos || line.find(L"ExitWindows") != std::wstring::npos)
      return Refuse();
    return real_.StartProcess(commandLine, showState);
  }
  void EmptyRecycleBin(HWND owner) override {
    if (HomeIsPrivate()) real_.EmptyRecycleBin(owner);
    else ++refused;
  }
  void ClearRecentDocuments() override { ++refused; }

  int refused = 0;  // calls kept from the system

 private:
  HRESULT Refuse() {
    ++refused;
    return E_ACCESSDENIED;
  }
  Win32Shell real_;
};

}  // namespace velmora::testing
