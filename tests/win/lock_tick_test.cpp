// The lock's half-second tick on a real window: it looks before it acts, so a
// lock nobody touches is moved by nothing. (What it puts back when something
// was taken: LockReasserts in lock_test.cpp.)
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "lock_fixture.h"

namespace velmora::testing {
namespace {

// Everything the lock window and its box are told of a move, a show, an
// activation or a focus change, counted by a subclass of the test's own.
struct Moves {
  int placed = 0;     // WM_WINDOWPOSCHANGING: any SetWindowPos, ShowWindow, topmost switch
  int activated = 0;  // WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS
  int Total() const { return placed + activated; }
};

LRESULT CALLBACK CountMoves(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* moves = reinterpret_cast<Moves*>(data);
  if (msg == WM_WINDOWPOSCHANGING) ++moves->placed;
  if (msg == WM_ACTIVATE || msg == WM_SETFOCUS || msg == WM_KILLFOCUS) ++moves->activated;
  return DefSubclassProc(hwnd, msg, wp, lp);
}

TEST_F(LockTest, AnUntouchedLockIsMovedByNothingOnItsTicks) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  PumpFor(300);  // what the first tick set off is over
  ASSERT_EQ(GetForegroundWindow(), z.hwnd());
  ASSERT_EQ(GetFocus(), z.PasswordTxt());
  Moves lock, box;
  ASSERT_TRUE(SetWindowSubclass(z.hwnd(), &CountMoves, 0x7E57, reinterpret_cast<DWORD_PTR>(&lock)));
  ASSERT_TRUE(SetWindowSubclass(z.PasswordTxt(), &CountMoves, 0x7E57, reinterpret_cast<DWORD_PTR>(&box)));
  const std::size_t pointerMoves = system.moves.size();
  const std::size_t clips = system.clips.size();
  const int asks = system.pointerAsks;
  PumpFor(1600);  // three ticks
  RemoveWindowSubclass(z.hwnd(), &CountMoves, 0x7E57);
  RemoveWindowSubclass(z.PasswordTxt(), &CountMoves, 0x7E57);
  EXPECT_EQ(system.clips.size(), clips) << "the clip was set again";
  EXPECT_EQ(lock.placed, 0) << "the window was moved, shown or switched in the topmost band";
  EXPECT_EQ(lock.activated + box.Total(), 0) << "the keyboard was taken again";
  EXPECT_EQ(system.moves.size(), pointerMoves) << "the pointer was moved";
  EXPECT_EQ(system.pointerAsks, asks) << "asked where a pointer that did not move is";
  EXPECT_TRUE(z.IsOpen());
}

// The timer messages the thread takes from its queue, when: the lock's
// tick (WM_TIMER to the lock) and its box's caret blink (the system timer
// message, 0x118, which reaches no window procedure).
struct Wake {
  ULONGLONG at;
  bool caret;
};
HWND g_lock = nullptr, g_box = nullptr;
std::vector<Wake>& Wakes() {
  static std::vector<Wake> wakes;
  return wakes;
}
LRESULT CALLBACK SeeTimers(int code, WPARAM wp, LPARAM lp) {
  constexpr UINT kSysTimer = 0x0118;
  const auto* msg = reinterpret_cast<const MSG*>(lp);
  if (code == HC_ACTION && wp == PM_REMOVE) {
    if (msg->message == WM_TIMER && msg->hwnd == g_lock && msg->wParam == 1) Wakes().push_back({GetTickCount64(), false});
    if (msg->message == kSysTimer && msg->hwnd == g_box) Wakes().push_back({GetTickCount64(), true});
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// For `ms`: how many blinks, and how many of them came more than 20 ms from
// every tick (each such one woke the thread on its own).
std::pair<int, int> BlinksApart(DWORD ms) {
  Wakes().clear();
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &SeeTimers, nullptr, GetCurrentThreadId());
  if (!hook) return {0, 0};
  PumpFor(ms);
  UnhookWindowsHookEx(hook);
  int blinks = 0, apart = 0;
  for (const Wake& blink : Wakes()) {
    if (!blink.caret) continue;
    ++blinks;
    bool together = false;
    for (const Wake& tick : Wakes())
      if (!tick.caret && (tick.at > blink.at ? tick.at - blink.at : blink.at - tick.at) <= 20) together = true;
    apart += !together;
  }
  return {blinks, apart};
}

// Under Wine every timer that comes due on its own wakes the process: the
// caret, blinking every half second, and the tick, every half second too,
// wake it once together. After a key, which restarts the caret's blink,
// they come together again within a tick.
TEST_F(LockTest, TheUntouchedLocksTickComesWithTheCaretsBlink) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  g_lock = z.hwnd();
  g_box = z.PasswordTxt();
  ASSERT_EQ(GetFocus(), z.PasswordTxt());
  PumpFor(300);
  for (const char* when : {"untouched", "after a key"}) {
    if (std::string(when) == "after a key") {
      // A key typed between two ticks, and the tick that brings them together.
      PumpFor(230);
      SendMessageW(z.PasswordTxt(), WM_CHAR, 'x', 1);
      PumpFor(700);
      ASSERT_EQ(Typed(), L"x");
    }
    const auto [blinks, apart] = BlinksApart(2100);
    EXPECT_GE(blinks, 3) << when << ": the caret does not blink: the case proves nothing";
    EXPECT_EQ(apart, 0) << when << ": " << apart << " of " << blinks << " blinks came apart from the tick";
  }
  EXPECT_TRUE(z.IsOpen());
}

// What only the tick's look finds (no message tells the lock of it), each
// put back within a tick.
struct Taken {
  const char* name;
  void (*act)(HWND lock);
};

const Taken kTaken[] = {
    // The focus moved to the window itself: the keyboard types into nothing.
    {"FocusOffTheBox", [](HWND h) { SetFocus(h); }},
    {"Moved", [](HWND h) { SetWindowPos(h, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
    // Hidden past the lock's refusal of SW_HIDE, by its style alone.
    {"HiddenByStyle",
     [](HWND h) { SetWindowLongPtrW(h, GWL_STYLE, GetWindowLongPtrW(h, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VISIBLE)); }},
    // Freed and moved away.
    {"PointerOut",
     [](HWND) {
       ClipCursor(nullptr);
       SetCursorPos(3, 3);
     }},
};

void PrintTo(const Taken& t, std::ostream* os) { *os << t.name; }

class LockPutsBack : public LockTest, public ::testing::WithParamInterface<Taken> {};

TEST_P(LockPutsBack, WhatItsTickFoundTaken) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  PumpFor(50);
  RECT place{};
  GetWindowRect(z.hwnd(), &place);
  const auto inPlace = [&] {
    RECT now{};
    GetWindowRect(z.hwnd(), &now);
    const RECT held = ClientOnScreen(z.hwnd());
    POINT at{};
    GetCursorPos(&at);
    return IsWindowVisible(z.hwnd()) && Same(now, place) && GetForegroundWindow() == z.hwnd() &&
           GetFocus() == z.PasswordTxt() && PtInRect(&held, at) && Same(ClipNow(), held);
  };
  ASSERT_TRUE(inPlace());
  GetParam().act(z.hwnd());
  ASSERT_FALSE(inPlace()) << "the change did not take";
  EXPECT_TRUE(PumpUntil(inPlace, 600));
}

INSTANTIATE_TEST_SUITE_P(Lock, LockPutsBack, ::testing::ValuesIn(kTaken),
                         [](const ::testing::TestParamInfo<Taken>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora::testing
