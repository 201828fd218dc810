#include "bar/always_on_top_win.h"

#include <shellapi.h>

namespace velmora {

AlwaysOnTop::AlwaysOnTop(Form1& bar)
    : bar_(bar), watcher_(bar.hwnd()), keeper_(watcher_), tick_(bar.onTick) {
  bar_.onMessage = [this](UINT msg, WPARAM wp, LPARAM lp) { return OnMessage(msg, wp, lp); };
  bar_.onTick = [this] {
    if (tick_) tick_();
    OnTick();
  };
}

AlwaysOnTop::~AlwaysOnTop() {
  bar_.onMessage = nullptr;
  bar_.onTick = tick_;
  watcher_.StopNotices();
  if (bar_.IsOpen()) KillTimer(bar_.hwnd(), kFollowUpTimer);
}

void AlwaysOnTop::OnTick() {
  // The hooks and the app bar wait until the bar shows: start-up is measured to it.
  if (!noticesStarted_) {
    noticesStarted_ = true;
    watcher_.StartNotices(kNotice, kAppBarNotice);
  }
  // Under Wine, which sends no notices, this is the look that finds a change.
  Check(Trigger::Timer);
}

void AlwaysOnTop::Check(Trigger trigger) {
  if (!bar_.IsOpen()) return;
  if (keeper_.Check(trigger, bar_.Checked(Command::mnuShowFront)))
    SetTimer(bar_.hwnd(), kFollowUpTimer, kFollowUpMs, nullptr);
}

bool AlwaysOnTop::OnMessage(UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_TIMER:
      if (wp == kFollowUpTimer) {
        KillTimer(bar_.hwnd(), kFollowUpTimer);
        Check(Trigger::FollowUp);
        return true;
      }
      return false;
    case kNotice:
      if (wp == Win32WindowWatcher::kHintNotice) watcher_.NoticeTaken();
      Check(wp == Win32WindowWatcher::kForegroundNotice ? Trigger::Foreground
            : wp == kDisplayNotice                      ? Trigger::Display
                                                        : Trigger::Hint);
      return true;
    case kAppBarNotice:
      // A hint only: the check decides, whatever the notice's flag says.
      if (wp == ABN_FULLSCREENAPP) Check(Trigger::Hint);
      return true;
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
      // Looked at once the bar has taken the change (its new DPI, its new place).
      PostMessageW(bar_.hwnd(), kNotice, kDisplayNotice, 0);
      return false;
    case WM_DESTROY:
      watcher_.StopNotices();  // the app bar's entry names this window
      return false;
    default:
      return false;
  }
}

}  // namespace velmora
