#pragma once
// Recording stand-ins for the services a test must not run for real.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services_win.h"

namespace velmora::testing {

// Topmost switching is real (harmless and under test); the move loop, the
// screen saver and pop-up menus are recorded, with a scripted menu choice;
// the monitors are the real ones unless a test lays out its own.
class FakeWindowManager final : public WindowManager {
 public:
  void SetTopmost(HWND hwnd, bool topmost) override { real.SetTopmost(hwnd, topmost); }
  void StartMoveLoop(HWND hwnd) override {
    ++moveLoops;
    movedWindow = hwnd;
  }
  void SendScreenSaveCommand(HWND hwnd) override {
    ++screenSaves;
    if (realScreenSave) real.SendScreenSaveCommand(hwnd);  // for a test that blocks it further on
  }
  UINT TrackPopup(HMENU menu, HWND, POINT at) override {
    shownMenus.push_back(menu);
    shownAt.push_back(at);
    return nextChoice;
  }
  std::vector<MonitorArea> Monitors() override { return monitors ? *monitors : real.Monitors(); }

  Win32WindowManager real;
  std::optional<std::vector<MonitorArea>> monitors;
  int moveLoops = 0;
  HWND movedWindow = nullptr;
  int screenSaves = 0;
  bool realScreenSave = false;
  std::vector<HMENU> shownMenus;
  std::vector<POINT> shownAt;  // screen points, menu by menu
  UINT nextChoice = 0;
};

class FakeShell final : public Shell {
 public:
  HRESULT Call(ShellMethod method) override {
    calls.push_back(method);
    if (whileCalled) whileCalled();
    return result;
  }
  HRESULT StartProcess(std::wstring_view commandLine, int showState) override {
    started.emplace_back(commandLine, showState);
    if (whileCalled) whileCalled();
    return result;
  }
  void EmptyRecycleBin(HWND owner = nullptr) override {
    ++recycleBinEmptied;
    recycleBinOwner = owner;
  }
  void ClearRecentDocuments() override { ++recentCleared; }

  std::vector<ShellMethod> calls;
  std::vector<std::pair<std::wstring, int>> started;
  int recycleBinEmptied = 0;
  HWND recycleBinOwner = nullptr;
  int recentCleared = 0;
  HRESULT result = S_OK;              // what every start and shell call answers
  std::function<void()> whileCalled;  // runs inside each start and shell call
};

class FakeFeedback final : public Feedback {
 public:
  void Beep() override { ++beeps; }
  void Show(HWND, std::wstring_view text, std::wstring_view title, UINT icon) override {
    messages.push_back({std::wstring(text), std::wstring(title), icon});
    if (whileShown) whileShown();  // what the user does while the box is up
  }
  bool Confirm(HWND, std::wstring_view text, std::wstring_view title) override {
    messages.push_back({std::wstring(text), std::wstring(title), MB_YESNO});
    if (whileShown) whileShown();
    return answerYes;
  }
  struct Shown {
    std::wstring text, title;
    UINT icon;
  };
  int beeps = 0;
  std::vector<Shown> messages;
  std::function<void()> whileShown;
  bool answerYes = false;  // what Confirm answers
};

}  // namespace velmora::testing
