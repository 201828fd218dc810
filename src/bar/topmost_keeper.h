#pragma once
// Always-on-top that gives way: while 常に手前に表示 is ticked, the bar steps
// back behind a full-screen window on its monitor and is back on top once it
// goes, and a window that comes up over the bar is put under it again. The
// rules read window views only; the watcher looks and moves the bar.
#include <string_view>

#include "platform/window_watcher.h"

namespace velmora {

// Why the keeper looks.
enum class Trigger {
  Timer,       // the bar's one-second tick: the one trigger that works everywhere
  Foreground,  // the system said the foreground window changed
  Hint,        // a hint only, looked into like a tick: a full-screen notice, a minimise, a move
  Display,     // the display's size or DPI changed
  FollowUp,    // the second look, shortly after putting the bar on top
};

enum class BarPlace {
  Off,     // the tick is off: the bar is an ordinary window
  OnTop,   // topmost, over the others
  Behind,  // stepped back behind a full-screen window
};

// The desktop's and the shell's own windows (the task bars, the wallpaper's
// layers) by class name: they never count as full screen.
bool IsShellWindowClass(std::string_view className);
// True when `area` covers every pixel of a non-empty `monitor`.
bool Covers(const ScreenRect& area, const ScreenRect& monitor);
// A window of another program, seen, not minimised, not cloaked, not a
// click-through overlay, whose client area covers the bar's whole monitor.
bool IsFullScreen(const WindowView& window, const ScreenRect& monitor);
// Whether the foreground window stands for its program: when nothing of it
// shows, the program's top window is the one that counts.
bool ShowsItself(const WindowView& foreground);

class TopmostKeeper {
 public:
  // A window that keeps taking the top back gets it after this many tries:
  // two programs that both insist would trade places forever.
  static constexpr int kRetakes = 3;

  explicit TopmostKeeper(WindowWatcher& watcher) : watcher_(watcher) {}

  // One look, and the move it calls for. Does nothing, and asks nothing of
  // the watcher, while `alwaysOnTop` is off. True when another look should
  // follow shortly (Trigger::FollowUp), since a freshly raised window can
  // still settle over the bar.
  bool Check(Trigger trigger, bool alwaysOnTop);

  BarPlace Place() const { return place_; }

 private:
  void Raise(const BarView& bar);
  void Moved() { glanced_ = false; }  // the bar's own move changes the next glance

  WindowWatcher& watcher_;
  BarPlace place_ = BarPlace::Off;
  WindowId behind_ = 0;
  bool seen_ = false;  // a foreground was seen since the tick went on
  WindowId foreground_ = 0;
  bool glanced_ = false;  // `glance_` holds the facts of the last full look
  bool lookAlways_ = false;  // the last look went past what a glance sees
  Glance glance_;
  WindowId coverer_ = 0;  // the last window that covered the bar
  int retakes_ = 0;       // times it was put under the bar since the foreground changed
};

}  // namespace velmora
