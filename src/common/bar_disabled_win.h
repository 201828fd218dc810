#pragma once
// A window that takes the bar's input for as long as it is open (the version
// dialog, the clip editor) holds one of these: the bar is disabled on Hold and
// enabled again on Release or destruction, whichever way the window went.
#include <windows.h>

namespace velmora {

class BarDisabled {
 public:
  BarDisabled() = default;
  ~BarDisabled() { Release(); }
  BarDisabled(const BarDisabled&) = delete;
  BarDisabled& operator=(const BarDisabled&) = delete;

  void Hold(HWND bar) {
    Release();
    bar_ = bar;
    if (bar_) EnableWindow(bar_, FALSE);
  }
  // Safe to call more than once, and after the bar has gone.
  void Release() {
    if (bar_ && IsWindow(bar_)) EnableWindow(bar_, TRUE);
    bar_ = nullptr;
  }
  // Closes the window that holds the bar: the bar is enabled first, so the
  // system gives the activation back to it and not to another program.
  void ReleaseAndClose(HWND window) {
    Release();
    DestroyWindow(window);
  }
  bool Held() const { return bar_ != nullptr; }

 private:
  HWND bar_ = nullptr;
};

}  // namespace velmora
