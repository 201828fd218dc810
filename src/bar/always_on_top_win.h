#pragma once
// The bar's keeper of always-on-top, on the bar's own thread: a look every
// 200 ms and on the system's notices, a second look 100 ms after each
// raise, and the bar moved as TopmostKeeper says.
#include <windows.h>

#include "bar/form1_win.h"
#include "bar/topmost_keeper.h"
#include "platform/window_watcher_win.h"

namespace velmora {

class AlwaysOnTop {
 public:
  static constexpr UINT kPeriodMs = 200;
  static constexpr UINT kFollowUpMs = 100;

  // After bar.Create(); looks start with the first tick, once the bar shows.
  explicit AlwaysOnTop(Form1& bar);
  ~AlwaysOnTop();
  AlwaysOnTop(const AlwaysOnTop&) = delete;
  AlwaysOnTop& operator=(const AlwaysOnTop&) = delete;

  void Check(Trigger trigger);

 private:
  static constexpr UINT_PTR kWatchTimer = 0x5471;
  static constexpr UINT_PTR kFollowUpTimer = 0x5472;
  static constexpr UINT kNotice = WM_APP + 0x51;
  static constexpr UINT kAppBarNotice = WM_APP + 0x52;
  static constexpr WPARAM kDisplayNotice = 3;  // beside the watcher's own kinds

  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp);

  Form1& bar_;
  Win32WindowWatcher watcher_;
  TopmostKeeper keeper_;
  bool noticesStarted_ = false;
};

}  // namespace velmora
