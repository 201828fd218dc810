// The lock window: opening, failed start, confinement, unlock, and every way out.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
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
  EXPECT_EQ(system.mouseHooks, 1);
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
  EXPECT_EQ(system.mouseHooks, 0);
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
  // Half a second: not before, and not much after.
  EXPECT_GE(GetTickCount64() - opened, 450u);
  EXPECT_LE(GetTickCount64() - opened, 800u);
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
  // Once: a later tick does not move the pointer back to the middle while it is inside.
  const size_t moves = system.moves.size();
  PumpFor(600);
  EXPECT_EQ(system.moves.size(), moves);
  for (const auto& c : system.clips)
    if (c) EXPECT_TRUE(Same(*c, client)) << Show(*c);
}

INSTANTIATE_TEST_SUITE_P(Lock, LockConfinement, ::testing::Values(96, 120, 144),
                         [](const ::testing::TestParamInfo<int>& p) { return "Dpi" + std::to_string(p.param); });

enum class How { Keyhole, Enter };
void PrintTo(How how, std::ostream* os) { *os << (how == How::Keyhole ? "Keyhole" : "Enter"); }

class LockUnlock : public LockTest, public ::testing::WithParamInterface<How> {
 protected:
  void Start() {
    if (GetParam() == How::Keyhole) ClickOn(LockControl::EL);
    else SendMessageW(Window().PasswordTxt(), WM_CHAR, 13, 1);
  }
  // As the user waits for the answer.
  void Attempt() {
    Start();
    ASSERT_TRUE(WaitChecked());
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
  EXPECT_TRUE(system.EndsWithRelease());
  EXPECT_FALSE(ScreenSaverRunning());
  EXPECT_EQ(system.hooks, 0);
  EXPECT_EQ(system.mouseHooks, 0);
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
  Start();
  // The answer comes later: meanwhile the window goes on, and another
  // attempt does nothing.
  EXPECT_TRUE(z.Checking());
  Start();
  ASSERT_TRUE(WaitChecked());
  stop = true;
  watcher.join();
  EXPECT_FALSE(z.IsOpen());
  EXPECT_TRUE(sawWait);
  CURSORINFO after{sizeof after};
  GetCursorInfo(&after);
  EXPECT_NE(after.hCursor, wait);
}

// A record that takes long to check (wrong on purpose: the check runs whole).
std::string SlowRecord() {
  return "pbkdf2-sha256$3000000$" + std::string(32, '0') + "$" + std::string(64, '0');
}

TEST_P(LockUnlock, AnAnswerThatComesAfterTheLockClosedIsDropped) {
  PutSettings(SettingsBytes(SlowRecord(), "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  Type(L"x");
  Start();
  ASSERT_TRUE(z.Checking());
  lock->LockWindow().Close();
  EXPECT_FALSE(z.Checking());
  // Opened again at once: the earlier answer must not count for this opening.
  PutSettings(SettingsBytes("abc", "m"));
  ClickBarLock();
  ASSERT_TRUE(z.IsOpen());
  // The same check here takes at least as long as the earlier one still needs.
  EXPECT_FALSE(CheckPassword("x", SlowRecord()));
  PumpFor(300);
  EXPECT_TRUE(z.IsOpen());
  EXPECT_EQ(z.Caption(LockControl::StatusL), kInitialStatus);
  EXPECT_EQ(feedback.beeps, 0);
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
  ASSERT_TRUE(WaitChecked());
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
  ASSERT_TRUE(WaitChecked());
  Type(L"abc");
  ClickOn(LockControl::EL);
  ASSERT_TRUE(WaitChecked());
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
  static const std::vector<DWORD>& All() { return seen(); }
  static bool SawUp(DWORD vk) { return std::find(ups().begin(), ups().end(), vk) != ups().end(); }
  static void Clear() {
    seen().clear();
    ups().clear();
    times().clear();
  }
  // When each press of `vk` arrived.
  static std::vector<ULONGLONG> PressTimes(DWORD vk) {
    std::vector<ULONGLONG> t;
    for (const auto& [key, at] : times())
      if (key == vk) t.push_back(at);
    return t;
  }

 private:
  static std::vector<DWORD>& seen() {
    static std::vector<DWORD> keys;
    return keys;
  }
  static std::vector<DWORD>& ups() {
    static std::vector<DWORD> keys;
    return keys;
  }
  static std::vector<std::pair<DWORD, ULONGLONG>>& times() {
    static std::vector<std::pair<DWORD, ULONGLONG>> at;
    return at;
  }
  static LRESULT CALLBACK Proc(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION) {
      const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
      const bool up = wp == WM_KEYUP || wp == WM_SYSKEYUP;
      seen().push_back(key->vkCode);
      if (up) ups().push_back(key->vkCode);
      if (!up) times().emplace_back(key->vkCode, GetTickCount64());
      // The Windows keys pass: a kept one would stay down in the key state
      // every later lock reads.
      switch (key->vkCode) {
        case VK_TAB: case VK_ESCAPE: return 1;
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

// While locked, typing goes to the lock as typed: the key is derived away
// from the window's thread, whose keys every hook waits for under Wine.
TEST_F(LockTest, KeysTypedDuringASlowCheckArriveAsTyped) {
  Downstream downstream;
  ASSERT_TRUE(downstream.Installed());
  PutSettings(SettingsBytes(SlowRecord(), "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  Type(L"x");
  SendMessageW(z.PasswordTxt(), WM_CHAR, 13, 1);
  ASSERT_TRUE(z.Checking());
  const ULONGLONG started = GetTickCount64();
  constexpr int kKeys = 4;
  constexpr DWORD kApart = 250;
  std::atomic<ULONGLONG> typedUntil{0};
  std::thread typist([&] {
    for (int i = 0; i < kKeys; ++i) {
      if (i) Sleep(kApart);
      INPUT keys[] = {Key('A', false), Key('A', true)};
      SendInput(2, keys, sizeof(INPUT));
    }
    typedUntil = GetTickCount64();
  });
  const bool answered = WaitChecked();
  const ULONGLONG checked = GetTickCount64();
  typist.join();
  ASSERT_TRUE(answered);
  PumpFor(200);
  ASSERT_GT(checked, typedUntil.load()) << "the check ended before the typing: make the record slower";
  const std::vector<ULONGLONG> at = Downstream::PressTimes('A');
  ASSERT_EQ(at.size(), static_cast<size_t>(kKeys));
  for (size_t i = 1; i < at.size(); ++i)
    EXPECT_GE(at[i] - at[i - 1], kApart / 2) << "key " << i << " arrived bunched, " << (at[i] - at[i - 1]) << " ms after";
  EXPECT_LT(at[0] - started, kApart) << "the first key waited for the check";
  EXPECT_EQ(z.Caption(LockControl::StatusL), "パスワードが違います");
  EXPECT_EQ(Typed().size(), 1u + kKeys);
}

// A Windows key makes no shortcut with what is pressed while it is down, and
// one that went down before the lock is released without opening anything.
// (Whether it was down when the lock opened is read from the key state, which
// Wine resyncs from X for keys sent with SendInput: the end-to-end test holds
// it with a real key press.)
TEST_F(LockTest, AWindowsKeyGetsNothingThroughAndIsReleasedQuietly) {
  Downstream downstream;
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(z.KeyboardHooked());
  Downstream::Clear();
  Press({Key(VK_LWIN, false), Key('D', false), Key('D', true), Key('R', false), Key('R', true), Key(VK_TAB, false),
         Key(VK_TAB, true), Key(VK_LWIN, true)});
  EXPECT_TRUE(Downstream::All().empty()) << Downstream::All().size() << " key events got past";
  // A release whose press the lock never saw.
  Press({Key(VK_RWIN, true)});
  EXPECT_EQ(Downstream::All(), (std::vector<DWORD>{KeyFilter::kNothing, KeyFilter::kNothing, VK_RWIN}));
  // Then typing goes through again.
  Press({Key('D', false), Key('D', true)});
  EXPECT_TRUE(Downstream::Saw('D'));
  EXPECT_EQ(Typed(), L"d");
}

// While the lock is up, nothing on the bar ends the program or runs a command.
struct Refusal {
  const char* name;
  void (*act)(Form1& bar);
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class LockRefuses : public LockTest, public ::testing::WithParamInterface<Refusal> {};

const Refusal kRefusals[] = {
    {"CloseMessage", [](Form1& bar) { SendMessageW(bar.hwnd(), WM_CLOSE, 0, 0); }},
    {"PostedClose", [](Form1& bar) { PostMessageW(bar.hwnd(), WM_CLOSE, 0, 0); }},
    {"SystemMenuClose", [](Form1& bar) { SendMessageW(bar.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"AltF4", [](Form1& bar) { SendMessageW(bar.hwnd(), WM_SYSKEYDOWN, VK_F4, (1 << 29) | 1); }},
    {"ExitCommand", [](Form1& bar) { bar.Run(Command::mnuExit); }},
    {"PowerCommand", [](Form1& bar) { bar.Run(Command::mnuJustLogOff); }},
    {"ExitByCommandMessage",
     [](Form1& bar) { PostMessageW(bar.hwnd(), WM_COMMAND, Form1::MenuId(Command::mnuExit), 0); }},
    {"SettingsByCommandMessage",
     [](Form1& bar) { SendMessageW(bar.hwnd(), WM_COMMAND, Form1::MenuId(Command::mnuShowSetting), 0); }},
    {"MainMenu", [](Form1& bar) { bar.ShowPopup(kPopUpMenu1); }},
};

TEST_P(LockRefuses, AndTheLockStaysAsItWas) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  Launcher launcher(*bar, services);
  std::vector<Command> ran;
  for (Command c : {Command::mnuShowSetting, Command::mnuShowPlaylist})
    bar->SetHandler(c, [&ran, c] { ran.push_back(c); });
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  // The pointer on the logo: a right press there opens no menu either.
  RightPress(Inside(ControlId::Pic1));
  GetParam().act(*bar);
  PumpFor(100);
  EXPECT_TRUE(bar->IsOpen());
  EXPECT_TRUE(z.IsOpen());
  EXPECT_EQ(z.State(), LockState::Confined);
  EXPECT_EQ(system.hooks, 1);
  EXPECT_TRUE(ScreenSaverRunning());
  EXPECT_TRUE(windows.shownMenus.empty());
  EXPECT_TRUE(shell.started.empty());
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "<missing>");
  // The lock icon still brings the lock to the front, and the password still opens it.
  SetForegroundWindow(bar->hwnd());
  ClickBarLock();
  EXPECT_EQ(GetForegroundWindow(), z.hwnd());
  Type(L"abc");
  ClickOn(LockControl::EL);
  ASSERT_TRUE(WaitChecked());
  EXPECT_FALSE(z.IsOpen());
  EXPECT_TRUE(system.EndsWithRelease());
  // Unlocked, the bar is itself again.
  bar->Run(Command::mnuShowSetting);
  EXPECT_EQ(ran, std::vector<Command>{Command::mnuShowSetting});
}

INSTANTIATE_TEST_SUITE_P(Lock, LockRefuses, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

// Another program sends what only the system or the window itself should:
// the lock stays engaged and shown, and the password still closes it.
TEST_F(LockTest, DestroyMessagesFromAnotherThreadLeaveTheLockEngaged) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  HWND lockHwnd = z.hwnd(), barHwnd = bar->hwnd();
  std::thread other([&] {
    ShowWindow(lockHwnd, SW_HIDE);  // a hidden window might be one on its way out
    for (HWND h : {lockHwnd, barHwnd}) {
      DWORD_PTR r;
      SendMessageTimeoutW(h, WM_DESTROY, 0, 0, SMTO_NORMAL, 5000, &r);
      SendMessageTimeoutW(h, WM_NCDESTROY, 0, 0, SMTO_NORMAL, 5000, &r);
    }
  });
  PumpUntil([&] { return false; }, 300);
  other.join();
  EXPECT_TRUE(z.IsOpen());
  EXPECT_TRUE(IsWindowVisible(lockHwnd));
  EXPECT_TRUE(bar->IsOpen());
  EXPECT_EQ(z.State(), LockState::Confined);
  EXPECT_EQ(system.hooks, 1);
  EXPECT_TRUE(Same(ClipNow(), ClientOnScreen(lockHwnd)));
  Type(L"abc");
  ClickOn(LockControl::EL);
  ASSERT_TRUE(WaitChecked());
  EXPECT_FALSE(z.IsOpen());
  EXPECT_TRUE(system.EndsWithRelease());
}

// What another program can do to the window, each tick undoes.
struct Interference {
  const char* name;
  void (*act)(HWND lock);
  bool (*undone)(HWND lock);
  bool refused = false;  // not even for a moment
};

const Interference kInterferences[] = {
    {"Hidden", [](HWND h) { ShowWindow(h, SW_HIDE); }, [](HWND h) { return IsWindowVisible(h) != FALSE; }, true},
    {"NotTopmost",
     [](HWND h) { SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); },
     [](HWND h) { return (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }},
    {"ClipRemoved", [](HWND) { ClipCursor(nullptr); },
     [](HWND h) {
       const RECT r = ClientOnScreen(h);
       return Same(ClipNow(), r);
     }},
    {"PointerOutside",
     [](HWND) {
       ClipCursor(nullptr);
       SetCursorPos(3, 3);
     },
     [](HWND h) {
       const RECT r = ClientOnScreen(h);
       POINT p;
       GetCursorPos(&p);
       return PtInRect(&r, p) && Same(ClipNow(), r);
     }},
    {"KeyboardTaken",
     [](HWND) {
       HWND other = FindWindowW(L"VelmoraBar", nullptr);
       SetForegroundWindow(other);
     },
     [](HWND h) { return GetForegroundWindow() == h && GetFocus() == FindWindowExW(h, nullptr, L"EDIT", nullptr); }},
};

void PrintTo(const Interference& i, std::ostream* os) { *os << i.name; }

class LockReasserts : public LockTest, public ::testing::WithParamInterface<Interference> {};

TEST_P(LockReasserts, WithinATick) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  PumpFor(50);
  GetParam().act(z.hwnd());
  if (GetParam().refused) EXPECT_TRUE(GetParam().undone(z.hwnd())) << "not refused";
  else ASSERT_FALSE(GetParam().undone(z.hwnd())) << "the interference took";
  EXPECT_TRUE(PumpUntil([&] { return GetParam().undone(z.hwnd()); }, 600));
  EXPECT_TRUE(z.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Lock, LockReasserts, ::testing::ValuesIn(kInterferences),
                         [](const ::testing::TestParamInfo<Interference>& p) { return std::string(p.param.name); });

// The clip as the system reports it may be right while the grab is gone
// (Wine, after a context menu): a pointer seen outside it says so, and the
// next tick sets the clip again all the same.
TEST_F(LockTest, AClipThatLooksRightIsSetAgainOnceThePointerIsSeenOutside) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  PumpFor(50);
  const int holds = system.Holds();
  ASSERT_TRUE(Same(ClipNow(), ClientOnScreen(z.hwnd())));
  system.seenPointer = POINT{3, 3};
  // The user moves it: the lock asks where it is once it moved.
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dx = 1;
  move.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &move, sizeof(INPUT));
  EXPECT_TRUE(PumpUntil([&] { return system.Holds() > holds; }, 600));
  EXPECT_TRUE(Same(system.clips.back().value_or(RECT{}), ClientOnScreen(z.hwnd())));
}

// Another window takes the keyboard in the first half second: the lock takes
// it back, and ends any menu the program had open.
TEST_F(LockTest, TakesTheKeyboardBackWhileThePointerIsStillFree) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_EQ(z.State(), LockState::Free);
  SetForegroundWindow(bar->hwnd());
  SetFocus(bar->hwnd());
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == z.hwnd() && GetFocus() == z.PasswordTxt(); }, 200));
  EXPECT_EQ(z.State(), LockState::Free);
}

enum class Way { Unlock, BarDestroyed, SessionEnds, SessionEndsAtTheBar, LockDestroyed, RoomDestroyed };

const char* NameOf(Way way) {
  switch (way) {
    case Way::Unlock: return "Unlock";
    case Way::BarDestroyed: return "BarDestroyed";
    case Way::SessionEnds: return "SessionEnds";
    case Way::SessionEndsAtTheBar: return "SessionEndsAtTheBar";
    case Way::LockDestroyed: return "LockDestroyed";
    case Way::RoomDestroyed: return "RoomDestroyed";
  }
  return "?";
}

void PrintTo(Way way, std::ostream* os) { *os << NameOf(way); }

class LockWayOut : public LockTest, public ::testing::WithParamInterface<Way> {};

TEST_F(LockTest, TheBarGoingClosesTheLockWhateverRoomsCameBeforeOrAfterIt) {
  PutSettings(SettingsBytes("abc", "m"));
  Start();
  std::vector<std::string> told;
  const int before = bar->AddClosedListener([&] { told.push_back("before"); });
  lock = std::make_unique<ScreenLock>(*bar, lockServices, *files, system, 96);
  // A room made after the lock.
  bar->AddClosedListener([&] { told.push_back("after"); });
  const int gone = bar->AddClosedListener([&] { told.push_back("gone"); });
  bar->RemoveClosedListener(gone);
  ZariVevo& z = ClickBarLock();
  const HWND lockHwnd = z.hwnd();
  ASSERT_TRUE(WaitConfined());
  DestroyWindow(bar->hwnd());
  EXPECT_FALSE(IsWindow(lockHwnd));
  EXPECT_EQ(lock->LockWindow().State(), LockState::Closed);
  EXPECT_EQ(told, (std::vector<std::string>{"before", "after"}));
  bar->RemoveClosedListener(before);
}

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
      ASSERT_TRUE(WaitChecked());
      break;
    case Way::BarDestroyed:
      DestroyWindow(bar->hwnd());
      EXPECT_FALSE(IsWindow(lockHwnd));
      break;
    case Way::SessionEnds:
      // The program ends with the session, the bar too.
      EXPECT_TRUE(SendMessageW(lockHwnd, WM_QUERYENDSESSION, 0, 0));
      SendMessageW(lockHwnd, WM_ENDSESSION, TRUE, 0);
      EXPECT_FALSE(IsWindow(lockHwnd));
      EXPECT_FALSE(bar->IsOpen());
      break;
    case Way::SessionEndsAtTheBar:
      SendMessageW(bar->hwnd(), WM_ENDSESSION, TRUE, 0);
      EXPECT_FALSE(IsWindow(lockHwnd));
      EXPECT_FALSE(bar->IsOpen());
      break;
    case Way::LockDestroyed:
      DestroyWindow(lockHwnd);
      break;
    case Way::RoomDestroyed:
      lock.reset();
      EXPECT_FALSE(IsWindow(lockHwnd));
      break;
  }
  EXPECT_FALSE(IsWindow(lockHwnd)) << "a lock that gave everything back is not left up";
  EXPECT_TRUE(Same(ClipNow(), ScreenRect())) << Show(ClipNow());
  EXPECT_TRUE(system.EndsWithRelease());
  EXPECT_FALSE(ScreenSaverRunning());
  EXPECT_EQ(system.hooks, 0);
  EXPECT_EQ(system.mouseHooks, 0);
  Downstream::Clear();
  Press({Key(VK_MENU, false), Key(VK_TAB, false), Key(VK_TAB, true), Key(VK_MENU, true)});
  EXPECT_TRUE(Downstream::Saw(VK_TAB)) << "no hook keeps keys any more";
}

INSTANTIATE_TEST_SUITE_P(Lock, LockWayOut,
                         ::testing::Values(Way::Unlock, Way::BarDestroyed, Way::SessionEnds, Way::SessionEndsAtTheBar,
                                           Way::LockDestroyed, Way::RoomDestroyed),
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
