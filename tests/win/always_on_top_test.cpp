// The always-on-top keeper on a real bar: how often it makes the bar wake.
// What it does with other programs' windows is seen from another process
// (tests/e2e/always_on_top.sh); here every window is the program's own.
#include "bar/always_on_top_win.h"

#include <vector>

#include "bar_fixture.h"
#include "pump.h"

namespace velmora::testing {
namespace {

// Every timer message the bar's thread takes for the bar, with its id.
std::vector<WPARAM>& TimerIds() {
  static std::vector<WPARAM> ids;
  return ids;
}
HWND g_watched = nullptr;

LRESULT CALLBACK SeeMessage(int code, WPARAM wp, LPARAM lp) {
  const auto* msg = reinterpret_cast<const MSG*>(lp);
  if (code == HC_ACTION && wp == PM_REMOVE && msg->message == WM_TIMER && msg->hwnd == g_watched)
    TimerIds().push_back(msg->wParam);
  return CallNextHookEx(nullptr, code, wp, lp);
}

// At rest the bar wakes for its clock alone: the look rides on the tick and
// has no timer of its own, and the tick's own work still runs before it.
TEST_F(BarTest, AtRestTheAlwaysOnTopLookWakesTheBarOnlyWithTheClock) {
  Start();
  int clockTicks = 0;
  bar->onTick = [&] { ++clockTicks; };
  {
    AlwaysOnTop front(*bar);
    // The first look finds a new foreground and looks again shortly after: let it settle.
    PumpUntil([] { return false; }, 1500);
    g_watched = bar->hwnd();
    TimerIds().clear();
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &SeeMessage, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const int ticksBefore = clockTicks;
    PumpUntil([] { return false; }, 3000);
    UnhookWindowsHookEx(hook);
    const std::vector<WPARAM> ids = TimerIds();
    // Three seconds hold three ticks, four at the edges.
    EXPECT_GE(ids.size(), 2u);
    EXPECT_LE(ids.size(), 4u) << "the bar woke more often than once a second";
    for (WPARAM id : ids) EXPECT_EQ(id, ids.front()) << "a timer beside the clock's";
    EXPECT_EQ(clockTicks - ticksBefore, static_cast<int>(ids.size())) << "the clock's own work";
  }
  // Gone, it gives the tick back as it found it.
  const int before = clockTicks;
  bar->onTick();
  EXPECT_EQ(clockTicks, before + 1);
}

}  // namespace
}  // namespace velmora::testing
