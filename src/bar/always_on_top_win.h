#pragma once
// The bar's keeper of always-on-top, on the bar's own thread: a look on each
// of the clock's ticks and on the system's notices, a second look 100 ms
// after each raise, and the bar moved as TopmostKeeper says. It runs no
// timer of its own at rest: the bar wakes once a second, for the clock.
#include <windows.h>

#include <functional>

#include "bar/form1_win.h"
#include "bar/topmost_keeper.h"
#include "platform/window_watcher_win.h"

namespace velmora {

class AlwaysOnTop {
 public:
  static constexpr UINT kFollowUpMs = 100;

  // After bar.Create() and the clock's tick; looks start with the first
  // tick, once the bar shows.
  explicit AlwaysOnTop(Form1& bar);
  ~AlwaysOnTop();
  AlwaysOnTop(const AlwaysOnTop&) = delete;
  AlwaysOnTop& operator=(const AlwaysOnTop&) = delete;

  void Check(Trigger trigger);

 private:
  static constexpr UINT_PTR kFollowUpTimer = 0x5472;
  static constexpr UINT kNotice = WM_APP + 0x51;
  static constexpr UINT kAppBarNotice = WM_APP + 0x52;
  static constexpr WPARAM kDisplayNotice = 3;  // beside the watcher's own kinds

  void OnTick();
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp);

  Form1& bar_;
  Win32WindowWatcher watcher_;
  TopmostKeeper keeper_;
  std::function<void()> tick_;  // the tick's work before the look
  bool noticesStarted_ = false;
};

}  // namespace velmora
