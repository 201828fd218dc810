// The lock window: opening, failed start, confinement, unlock, and every way out.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <thread>

#include "common/password_record.h"
#include "launcher/launcher_win.h"
#include "lock_fixture.h"

namespace velmora::testing {
namespace {

constexpr const char* kInitialStatus = "パスワードを入力し、鍵穴マークをクリックすると解除できます";
constexpr const wchar_t* kErrorText = L"エラーが発生しました　パスワードが設定されているか確認してください";

TEST_F(LockTest, OpensCentredTopmostWithTheMessageAndTheFocusInTheBox) {
  PutSettings(SettingsBytes("abc", "\x83\x8d\x83\x62\x83\x4e\x92\x86"));  // "ロック中" in CP932
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(z.IsOpen());
  EXPECT_EQ(z.State(), LockState::Free);
  RECT outer{}, client{};
  GetWindowRect(z.hwnd(), &outer);
  GetClientRect(z.hwnd(), &client);
  EXPECT_EQ(client.right, 417);
  EXPECT_EQ(client.bottom, 62);
  const RECT screen = ScreenRect();
  EXPECT_EQ(outer.left, (screen.right - (outer.right - outer.left)) / 2);
  EXPECT_EQ(outer.top, (screen.bottom - (outer.bottom - outer.top)) / 2);
  const LONG_PTR style = GetWindowLongPtrW(z.hwnd(), GWL_STYLE), ex = GetWindowLongPtrW(z.hwnd(), GWL_EXSTYLE);
  EXPECT_NE(style & WS_CAPTION, WS_CAPTION);
  EXPECT_FALSE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_BORDER);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);  // not in the taskbar
  EXPECT_EQ(GetWindow(z.hwnd(), GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowVisible(z.hwnd()));
  EXPECT_EQ(GetFocus(), z.PasswordTxt());
  EXPECT_EQ(SendMessageW(z.PasswordTxt(), EM_GETPASSWORDCHAR, 0, 0), L'*');
  EXPECT_EQ(z.Caption(LockControl::MessageL), "ロック中");
  EXPECT_EQ(z.Caption(LockControl::StatusL), kInitialStatus);
  EXPECT_TRUE(ScreenSaverRunning());
  EXPECT_EQ(system.hooks, 1);
  EXPECT_TRUE(Same(ClipNow(), ScreenRect())) << "the pointer is free until the first tick";
  // The bar goes on as it was.
  EXPECT_TRUE(bar->IsOpen());
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(LockTest, ABoxOfNoLengthLimitTakesLongText) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  const std::wstring longText(40000, L'x');
  Type(longText.c_str());
  EXPECT_EQ(GetWindowTextLengthW(z.PasswordTxt()), 40000);
}

struct FailedStartCase {
  const char* name;
  const char* file;  // nullptr: no file
  friend void PrintTo(const FailedStartCase& c, std::ostream* os) { *os << c.name; }
};

class LockFailedStart : public LockTest, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(LockFailedStart, SaysSoThenClearsTheFlagAndCloses) {
  if (GetParam().file) PutSettings(GetParam().file);
  StartLock();
  bool shownWhileUp = false, flagWhileUp = false, topmostWhileUp = false, focusWhileUp = false;
  feedback.whileShown = [&] {
    HWND h = LockHwnd();
    shownWhileUp = h && IsWindowVisible(h);
    topmostWhileUp = h && (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
    focusWhileUp = h && GetFocus() == Window().PasswordTxt();
    flagWhileUp = ScreenSaverRunning();
    PumpFor(700);  // the user reads it for a while: the tick must not hold the pointer
  };
  ClickBarLock();
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text, kErrorText);
  EXPECT_EQ(feedback.messages[0].title, L"Velmora");
  EXPECT_TRUE(shownWhileUp);
  EXPECT_TRUE(topmostWhileUp);
  EXPECT_TRUE(focusWhileUp);
  EXPECT_TRUE(flagWhileUp);
  EXPECT_FALSE(Window().IsOpen());
  EXPECT_EQ(FindWindowW(L"VelmoraZariVevo", nullptr), nullptr);
  EXPECT_FALSE(ScreenSaverRunning());
  EXPECT_EQ(system.Holds(), 0);
  EXPECT_TRUE(Same(ClipNow(), ScreenRect()));
  EXPECT_EQ(system.hooks, 0);
  EXPECT_TRUE(bar->IsOpen());
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
}

INSTANTIATE_TEST_SUITE_P(Lock, LockFailedStart,
                         ::testing::Values(FailedStartCase{"NoFile", nullptr},
                                           FailedStartCase{"OneLine", "abc\r\n"},
                                           FailedStartCase{"EmptyFile", ""}),
                         [](const ::testing::TestParamInfo<FailedStartCase>& p) { return std::string(p.param.name); });

class LockConfinement : public LockTest, public ::testing::WithParamInterface<int> {};

TEST_P(LockConfinement, HalfASecondAfterLoadingHoldsThePointerInTheClientArea) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock(GetParam());
  SetCursorPos(5, 5);
  ZariVevo& z = ClickBarLock();
  const ULONGLONG opened = GetTickCount64();
  ASSERT_TRUE(z.IsOpen());
  PumpFor(250);
  EXPECT_EQ(z.State(), LockState::Free);
  EXPECT_TRUE(Same(ClipNow(), ScreenRect()));
  ASSERT_TRUE(WaitConfined());
  EXPECT_GE(GetTickCount64() - opened, 450u);
  const RECT client = ClientOnScreen(z.hwnd());
  EXPECT_TRUE(Same(ClipNow(), client)) << Show(ClipNow()) << " vs " << Show(client);
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, (client.left + client.right) / 2);
  EXPECT_EQ(p.y, (client.top + client.bottom) / 2);
  // Outside is out of reach.
  SetCursorPos(0, 0);
  GetCursorPos(&p);
  EXPECT_TRUE(PtInRect(&client, p)) << p.x << "," << p.y;
  SetCursorPos(1279, 799);
  GetCursorPos(&p);
  EXPECT_TRUE(PtInRect(&client, p)) << p.x << "," << p.y;
  // Once: a later tick does not move the pointer back to the middle.
  const size_t moves = system.moves.size();
  PumpFor(600);
  EXPECT_EQ(system.moves.size(), moves);
  EXPECT_EQ(system.Holds(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lock, LockConfinement, ::testing::Values(96, 120, 144),
                         [](const ::testing::TestParamInfo<int>& p) { return "Dpi" + std::to_string(p.param); });

enum class How { Keyhole, Enter };
void PrintTo(How how, std::ostream* os) { *os << (how == How::Keyhole ? "Keyhole" : "Enter"); }

class LockUnlock : public LockTest, public ::testing::WithParamInterface<How> {
 protected:
  void Attempt() {
    if (GetParam() == How::Keyhole) ClickOn(LockControl::EL);
    else SendMessageW(Window().PasswordTxt(), WM_CHAR, 13, 1);
  }
};

TEST_P(LockUnlock, AWrongPasswordThenTheRightOneCloses) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  Type(L"ABC");  // the same letters in the other case
  Attempt();
  EXPECT_TRUE(z.IsOpen());
  EXPECT_EQ(z.Caption(LockControl::StatusL), "パスワードが違います");
  EXPECT_EQ(feedback.beeps, 1);
  EXPECT_EQ(Typed(), L"ABC");
  EXPECT_EQ(z.State(), LockState::Confined);
  EXPECT_TRUE(Same(ClipNow(), ClientOnScreen(z.hwnd())));
  // No limit and no delay: right away again.
  Attempt();
  EXPECT_EQ(feedback.beeps, 2);
  EXPECT_EQ(z.Caption(LockControl::StatusL), "パスワードが違います");
  Type(L"abc");
  Attempt();
  EXPECT_FALSE(z.IsOpen());
  EXPECT_TRUE(Same(ClipNow(), ScreenRect()));
  EXPECT_FALSE(ScreenSaverRunning());
  EXPECT_EQ(system.hooks, 0);
  EXPECT_EQ(feedback.beeps, 2);
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_TRUE(bar->IsOpen());
}

TEST_P(LockUnlock, TheEmptyPasswordOpensWithAnEmptyBoxWithinTheFirstHalfSecond) {
  PutSettings(SettingsBytes("", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  Attempt();
  EXPECT_FALSE(z.IsOpen());
  PumpFor(700);
  EXPECT_EQ(system.Holds(), 0) << "an unlock before the first tick never holds the pointer";
  EXPECT_TRUE(Same(ClipNow(), ScreenRect()));
  EXPECT_FALSE(ScreenSaverRunning());
}

TEST_P(LockUnlock, UnreadableSettingsAtAnAttemptLeaveTheLockExactlyAsItWas) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  ASSERT_TRUE(DeleteFileW(PathOf(L"Setting").c_str()));
  Type(L"abc");
  Attempt();
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text, kErrorText);
  EXPECT_EQ(feedback.messages[0].title, L"Velmora");
  EXPECT_TRUE(z.IsOpen());
  EXPECT_EQ(z.State(), LockState::Confined);
  EXPECT_TRUE(Same(ClipNow(), ClientOnScreen(z.hwnd())));
  EXPECT_EQ(z.Caption(LockControl::StatusL), kInitialStatus);
  EXPECT_EQ(Typed(), L"abc");
  EXPECT_EQ(feedback.beeps, 0);
  EXPECT_TRUE(ScreenSaverRunning());
  // The file back, the user tries again.
  PutSettings(SettingsBytes("abc", "m"));
  Attempt();
  EXPECT_FALSE(z.IsOpen());
}

TEST_P(LockUnlock, ARecordOpensWithItsPasswordAndShowsTheWaitPointerMeanwhile) {
  const std::optional<std::string> record = MakePasswordRecord("秘密");
  ASSERT_TRUE(record);
  PutSettings(SettingsBytes(*record, "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());  // the pointer is over the lock
  // Another thread looks at the pointer while the key is derived.
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  std::atomic<bool> stop{false}, sawWait{false};
  std::thread watcher([&] {
    while (!stop) {
      CURSORINFO info{sizeof info};
      if (GetCursorInfo(&info) && info.hCursor == wait) sawWait = true;
      Sleep(2);
    }
  });
  Type(L"秘密");
  Attempt();
  stop = true;
  watcher.join();
  EXPECT_FALSE(z.IsOpen());
  EXPECT_TRUE(sawWait);
  CURSORINFO after{sizeof after};
  GetCursorInfo(&after);
  EXPECT_NE(after.hCursor, wait);
}

INSTANTIATE_TEST_SUITE_P(Lock, LockUnlock, ::testing::Values(How::Keyhole, How::Enter),
                         [](const ::testing::TestParamInfo<How>& p) {
                           return std::string(p.param == How::Keyhole ? "Keyhole" : "Enter");
                         });

TEST_F(LockTest, ASecondClickOnTheBarsIconOnlyBringsItToTheFront) {
  PutSettings(SettingsBytes("abc", "first"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  HWND first = z.hwnd();
  Type(L"x");
  ClickOn(LockControl::EL);
  PutSettings(SettingsBytes("abc", "second"));
  SetForegroundWindow(bar->hwnd());
  ClickBarLock();
  EXPECT_EQ(z.hwnd(), first);
  EXPECT_EQ(z.Caption(LockControl::MessageL), "first");
  EXPECT_EQ(z.Caption(LockControl::StatusL), "パスワードが違います");
  EXPECT_EQ(GetForegroundWindow(), first);
  EXPECT_EQ(GetFocus(), z.PasswordTxt());
  EXPECT_EQ(system.hooks, 1);
  EXPECT_EQ(std::count(system.flags.begin(), system.flags.end(), true), 1);
}

TEST_F(LockTest, EveryOpeningStartsAgainFromTheLayout) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  Type(L"wrong");
  ClickOn(LockControl::EL);
  Type(L"abc");
  ClickOn(LockControl::EL);
  ASSERT_FALSE(z.IsOpen());
  ClickBarLock();
  ASSERT_TRUE(z.IsOpen());
  EXPECT_EQ(z.Caption(LockControl::StatusL), kInitialStatus);
  EXPECT_EQ(Typed(), L"");
}

TEST_F(LockTest, RefusesEveryCloseButAnUnlock) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  RECT before{};
  GetWindowRect(z.hwnd(), &before);
  SendMessageW(z.hwnd(), WM_CLOSE, 0, 0);
  SendMessageW(z.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  PostMessageW(z.hwnd(), WM_CLOSE, 0, 0);
  SendMessageW(z.hwnd(), WM_SYSCOMMAND, SC_MOVE, 0);
  SendMessageW(z.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PumpFor(50);
  ASSERT_TRUE(z.IsOpen());
  RECT after{};
  GetWindowRect(z.hwnd(), &after);
  EXPECT_TRUE(Same(before, after));
  EXPECT_FALSE(IsIconic(z.hwnd()));
  EXPECT_EQ(z.State(), LockState::Free);
}

TEST_F(LockTest, MovingOverTheBackgroundOrTheEmblemPutsTheFocusBackInTheBox) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ClickOn(LockControl::ScreanSverL);
  EXPECT_EQ(lockWindows.screenSaveTargets, std::vector<HWND>{bar->hwnd()}) << "the bar, not the lock, gets it";
  // The background where no label covers it (top-left corner), and the emblem.
  for (POINT where : {POINT{1, 1}, Centre(LockControl::Pic1ICON)}) {
    SetFocus(z.hwnd());
    ASSERT_NE(GetFocus(), z.PasswordTxt());
    MoveTo(where);
    EXPECT_EQ(GetFocus(), z.PasswordTxt()) << where.x << "," << where.y;
  }
  // A label in front of the background is not the background.
  SetFocus(z.hwnd());
  MoveTo(Centre(LockControl::StatusL));
  EXPECT_NE(GetFocus(), z.PasswordTxt());
}

TEST_F(LockTest, BackInFrontTheFocusIsInTheBoxAgain) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  SetForegroundWindow(bar->hwnd());
  ASSERT_NE(GetFocus(), z.PasswordTxt());
  SetForegroundWindow(z.hwnd());
  PumpFor(50);
  EXPECT_EQ(GetFocus(), z.PasswordTxt());
}

TEST_F(LockTest, TheClipIsPutBackWhenSomethingElseTakesItAway) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  const RECT held = ClientOnScreen(z.hwnd());
  // Another program frees the pointer: the next tick holds it again.
  ClipCursor(nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Same(ClipNow(), held); }, 1500));
  // A focus change: put back at once.
  ClipCursor(nullptr);
  SendMessageW(z.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(Same(ClipNow(), held));
  // A display change moved the window: centred again, then held there.
  SetWindowPos(z.hwnd(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ClipCursor(nullptr);
  SendMessageW(z.hwnd(), WM_DISPLAYCHANGE, 24, MAKELPARAM(1280, 800));
  EXPECT_TRUE(Same(ClientOnScreen(z.hwnd()), held));
  EXPECT_TRUE(Same(ClipNow(), held));
  EXPECT_EQ(system.moves.size(), 1u) << "putting the clip back does not move the pointer";
}

// A low-level hook of the test's own, installed before the lock's: it sees
// only what the lock's hook lets through, and keeps the keys the lock must
// keep (should one get past) from reaching anything else.
class Downstream {
 public:
  Downstream() {
    seen().clear();
    hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, &Proc, GetModuleHandleW(nullptr), 0);
  }
  ~Downstream() { UnhookWindowsHookEx(hook_); }
  bool Installed() const { return hook_ != nullptr; }
  static bool Saw(DWORD vk) { return std::find(seen().begin(), seen().end(), vk) != seen().end(); }
  static void Clear() { seen().clear(); }

 private:
  static std::vector<DWORD>& seen() {
    static std::vector<DWORD> keys;
    return keys;
  }
  static LRESULT CALLBACK Proc(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION) {
      const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
      seen().push_back(key->vkCode);
      switch (key->vkCode) {
        case VK_TAB: case VK_ESCAPE: case VK_LWIN: case VK_RWIN: return 1;
        default: break;
      }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  HHOOK hook_;
};

INPUT Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

void Press(std::initializer_list<INPUT> keys) {
  std::vector<INPUT> seq(keys);
  ASSERT_EQ(SendInput(static_cast<UINT>(seq.size()), seq.data(), sizeof(INPUT)), seq.size());
  PumpFor(150);
}

TEST_F(LockTest, WhileLockedTheSwitchersAreKeptAndTypingReachesTheBox) {
  Downstream downstream;
  ASSERT_TRUE(downstream.Installed());
  PutSettings(SettingsBytes("ab", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(z.KeyboardHooked());
  ASSERT_EQ(GetForegroundWindow(), z.hwnd());
  Press({Key(VK_MENU, false), Key(VK_TAB, false), Key(VK_TAB, true), Key(VK_MENU, true)});
  Press({Key(VK_MENU, false), Key(VK_SHIFT, false), Key(VK_TAB, false), Key(VK_TAB, true), Key(VK_SHIFT, true),
         Key(VK_MENU, true)});
  Press({Key(VK_MENU, false), Key(VK_ESCAPE, false), Key(VK_ESCAPE, true), Key(VK_MENU, true)});
  Press({Key(VK_CONTROL, false), Key(VK_ESCAPE, false), Key(VK_ESCAPE, true), Key(VK_CONTROL, true)});
  Press({Key(VK_LWIN, false), Key(VK_LWIN, true), Key(VK_RWIN, false), Key(VK_RWIN, true)});
  EXPECT_TRUE(Downstream::Saw(VK_MENU)) << "the hook order is as the test assumes";
  for (DWORD vk : {VK_TAB, VK_ESCAPE, VK_LWIN, VK_RWIN}) EXPECT_FALSE(Downstream::Saw(vk)) << vk;
  EXPECT_EQ(GetForegroundWindow(), z.hwnd());
  // Alt+F4 reaches the window, which refuses it.
  Press({Key(VK_MENU, false), Key(VK_F4, false), Key(VK_F4, true), Key(VK_MENU, true)});
  ASSERT_TRUE(z.IsOpen());
  // The lone Alt left by a kept Alt+Tab opened no menu mode: typing still goes to the box.
  Press({Key('A', false), Key('A', true), Key('B', false), Key('B', true)});
  EXPECT_TRUE(Downstream::Saw('A'));
  EXPECT_EQ(Typed(), L"ab");
  Press({Key(VK_RETURN, false), Key(VK_RETURN, true)});
  EXPECT_FALSE(z.IsOpen());
  // The hook went with the lock.
  Downstream::Clear();
  Press({Key(VK_MENU, false), Key(VK_TAB, false), Key(VK_TAB, true), Key(VK_MENU, true)});
  EXPECT_TRUE(Downstream::Saw(VK_TAB));
}

enum class Way { Unlock, BarExit, PowerCommand, BarDestroyed, SessionEnds, LockDestroyed, RoomDestroyed };

const char* NameOf(Way way) {
  switch (way) {
    case Way::Unlock: return "Unlock";
    case Way::BarExit: return "BarExit";
    case Way::PowerCommand: return "PowerCommand";
    case Way::BarDestroyed: return "BarDestroyed";
    case Way::SessionEnds: return "SessionEnds";
    case Way::LockDestroyed: return "LockDestroyed";
    case Way::RoomDestroyed: return "RoomDestroyed";
  }
  return "?";
}

void PrintTo(Way way, std::ostream* os) { *os << NameOf(way); }

class LockWayOut : public LockTest, public ::testing::WithParamInterface<Way> {};

TEST_P(LockWayOut, GivesBackThePointerTheFlagAndTheKeyboard) {
  Downstream downstream;
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  HWND lockHwnd = z.hwnd();
  ASSERT_TRUE(WaitConfined());
  ASSERT_TRUE(ScreenSaverRunning());
  switch (GetParam()) {
    case Way::Unlock:
      Type(L"abc");
      ClickOn(LockControl::EL);
      break;
    case Way::BarExit:
      bar->Run(Command::mnuExit);
      EXPECT_FALSE(IsWindow(lockHwnd)) << "the lock goes with the bar";
      break;
    case Way::PowerCommand: {
      // A one-shot power command ends the bar alone (its process start is recorded).
      Launcher launcher(*bar, services);
      bar->Run(Command::mnuJustLogOff);
      EXPECT_EQ(shell.started.size(), 1u);
      EXPECT_FALSE(IsWindow(lockHwnd));
      break;
    }
    case Way::BarDestroyed:
      DestroyWindow(bar->hwnd());
      EXPECT_FALSE(IsWindow(lockHwnd));
      break;
    case Way::SessionEnds:
      EXPECT_TRUE(SendMessageW(lockHwnd, WM_QUERYENDSESSION, 0, 0));
      SendMessageW(lockHwnd, WM_ENDSESSION, TRUE, 0);
      break;
    case Way::LockDestroyed:
      DestroyWindow(lockHwnd);
      break;
    case Way::RoomDestroyed:
      lock.reset();
      EXPECT_FALSE(IsWindow(lockHwnd));
      break;
  }
  EXPECT_TRUE(Same(ClipNow(), ScreenRect())) << Show(ClipNow());
  EXPECT_FALSE(ScreenSaverRunning());
  EXPECT_EQ(system.hooks, 0);
  Downstream::Clear();
  Press({Key(VK_MENU, false), Key(VK_TAB, false), Key(VK_TAB, true), Key(VK_MENU, true)});
  EXPECT_TRUE(Downstream::Saw(VK_TAB)) << "no hook keeps keys any more";
}

INSTANTIATE_TEST_SUITE_P(Lock, LockWayOut,
                         ::testing::Values(Way::Unlock, Way::BarExit, Way::PowerCommand, Way::BarDestroyed,
                                           Way::SessionEnds, Way::LockDestroyed, Way::RoomDestroyed),
                         [](const ::testing::TestParamInfo<Way>& p) { return std::string(NameOf(p.param)); });

TEST_F(LockTest, TheControlsCarryTheirToolTips) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ClickBarLock();
  HWND tip = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM out) {
        wchar_t cls[64] = {};
        GetClassNameW(h, cls, 64);
        if (std::wstring(cls) == TOOLTIPS_CLASSW && SendMessageW(h, TTM_GETTOOLCOUNT, 0, 0) == 4) {
          *reinterpret_cast<HWND*>(out) = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip, nullptr);
  std::vector<std::wstring> texts;
  for (int i = 0; i < 4; ++i) {
    wchar_t text[128] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.lpszText = text;
    ASSERT_TRUE(SendMessageW(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&ti)));
    texts.emplace_back(text);
  }
  std::sort(texts.begin(), texts.end());
  std::vector<std::wstring> expected{L"Password", L"Zari Vevo", L"スクリーンセイバー起動", L"解除"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace velmora::testing
