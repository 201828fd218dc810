#include "bar/topmost_keeper.h"

namespace velmora {

bool IsShellWindowClass(std::string_view className) {
  // The wallpaper and desktop icons (Progman, WorkerW, under Wine also the
  // desktop's "#32769"), the task bars of the main and the other monitors.
  constexpr std::string_view kShell[] = {"Progman", "WorkerW", "#32769", "Shell_TrayWnd",
                                         "Shell_SecondaryTrayWnd"};
  for (std::string_view name : kShell)
    if (className == name) return true;
  return false;
}

bool Covers(const ScreenRect& area, const ScreenRect& monitor) {
  if (monitor.right <= monitor.left || monitor.bottom <= monitor.top) return false;
  return area.left <= monitor.left && area.top <= monitor.top && area.right >= monitor.right &&
         area.bottom >= monitor.bottom;
}

bool IsFullScreen(const WindowView& w, const ScreenRect& monitor) {
  if (w.id == 0 || w.ours || w.desktop || IsShellWindowClass(w.className)) return false;
  if (!w.visible || w.minimised || w.cloaked) return false;
  // An overlay the pointer passes through (a frame counter, a subtitle
  // layer) covers nothing the user works with.
  if (w.transparent && w.layered) return false;
  // The client area: a maximised window keeps its caption inside the monitor.
  return Covers(w.client, monitor);
}

bool ShowsItself(const WindowView& fg) { return fg.visible && !fg.minimised && !fg.cloaked; }

void TopmostKeeper::Raise(const BarView& bar) {
  if (!bar.topmost || bar.coveredBy) {
    watcher_.Raise();
    Moved();
  } else if (bar.atTop) {
    watcher_.Refresh();
    Moved();
  }
  place_ = BarPlace::OnTop;
  behind_ = 0;
}

bool TopmostKeeper::Check(Trigger trigger, bool alwaysOnTop) {
  if (!alwaysOnTop) {
    place_ = BarPlace::Off;
    behind_ = 0;
    seen_ = false;
    glanced_ = false;
    return false;
  }
  // A tick that finds the same facts as the last look has nothing to do.
  const Glance glance = watcher_.Look();
  if (trigger == Trigger::Timer && glanced_ && !lookAlways_ && glance == glance_) return false;
  glance_ = glance;
  glanced_ = true;
  lookAlways_ = false;
  const WindowId fg = glance.foreground;
  const bool fgChanged = !seen_ || fg != foreground_;
  seen_ = true;
  foreground_ = fg;
  if (fgChanged) {
    coverer_ = 0;
    retakes_ = 0;
  }

  WindowView view = fg ? watcher_.Describe(fg) : WindowView{};
  if (view.id && !view.ours && !ShowsItself(view)) {
    const WindowId top = watcher_.TopWindowOfProcess(view.id);
    view = top ? watcher_.Describe(top) : WindowView{};
    lookAlways_ = true;  // that window's changes show in no glance
  }
  const BarView bar = watcher_.Bar();

  if (IsFullScreen(view, bar.monitor)) {
    if (place_ == BarPlace::Behind && behind_ == view.id && !bar.topmost && !watcher_.BarAbove(view.id))
      return false;
    watcher_.StepBack();
    Moved();
    place_ = BarPlace::Behind;
    behind_ = view.id;
    return false;
  }
  if (place_ == BarPlace::Behind) {
    Raise(bar);
    return true;
  }
  if (place_ == BarPlace::Off) place_ = BarPlace::OnTop;  // ticked again: the command made it topmost
  // The program's own windows stack themselves: the bar's pop-up menus, the lock.
  if (view.ours) return false;
  // The second look: a window that settled over the bar, or one the screen
  // showed late, over a bar already on top.
  if (trigger == Trigger::FollowUp) {
    Raise(bar);
    return false;
  }
  if (fgChanged || trigger == Trigger::Foreground || trigger == Trigger::Display) {
    Raise(bar);
    return true;
  }
  if (!bar.topmost) {
    watcher_.Raise();
    Moved();
    return false;
  }
  if (bar.coveredBy) {
    if (bar.coveredBy != coverer_) {
      coverer_ = bar.coveredBy;
      retakes_ = 0;
    }
    if (retakes_ < kRetakes) {
      ++retakes_;
      watcher_.Raise();
      Moved();
    }
  }
  return false;
}

}  // namespace velmora
