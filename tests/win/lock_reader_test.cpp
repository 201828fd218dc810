// The lock as a screen reader drives it, and the typed password kept from
// every thread but the lock's own.
#include <windows.h>

#include <future>
#include <string>

#include "lock_fixture.h"
#include "platform/accessible_win.h"

namespace velmora::testing {
namespace {

// A reader's default action on child n, as the accessible object posts it.
void DefaultAction(HWND lock, int child) {
  PostMessageW(lock, AccessibleWindow::kActionMessage, static_cast<WPARAM>(child), 0);
  PumpFor(50);
}

TEST_F(LockTest, AReadersDefaultActionsRunWhatTheIconsClicksRun) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  Type(L"abd");
  for (int nothing : {1, 2, 5, 6}) DefaultAction(z.hwnd(), nothing);
  EXPECT_TRUE(lockWindows.screenSaveTargets.empty());
  EXPECT_FALSE(z.Checking());
  EXPECT_EQ(feedback.beeps, 0);

  DefaultAction(z.hwnd(), 4);
  EXPECT_EQ(lockWindows.screenSaveTargets, std::vector<HWND>{bar->hwnd()}) << "the bar, not the lock, gets it";
  DefaultAction(z.hwnd(), 3);
  ASSERT_TRUE(WaitChecked());
  EXPECT_EQ(z.Caption(LockControl::StatusL), "パスワードが違います");
  EXPECT_EQ(feedback.beeps, 1);
  Type(L"abc");
  DefaultAction(z.hwnd(), 3);
  ASSERT_TRUE(PumpUntil([&] { return !z.IsOpen(); }, 20000));
  EXPECT_FALSE(ScreenSaverRunning());
}

// What another thread gets from the box, asked while this one runs its messages.
template <typename Ask>
LRESULT FromAnotherThread(Ask ask) {
  auto answer = std::async(std::launch::async, ask);
  EXPECT_TRUE(PumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
  return answer.get();
}

TEST_F(LockTest, TheTypedPasswordGoesToNoOtherThreadAndTheLocksOwnReadsWork) {
  PutSettings(SettingsBytes("secret", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  const HWND box = z.PasswordTxt();
  Type(L"secret");
  auto send = [box](UINT msg, WPARAM wp, LPARAM lp) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(box, msg, wp, lp, SMTO_ABORTIFHUNG, 4000, &result)) return LRESULT{-1};
    return static_cast<LRESULT>(result);
  };
  wchar_t text[64] = L"untouched";
  EXPECT_EQ(FromAnotherThread([&] { return send(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text)); }), 0);
  EXPECT_STREQ(text, L"");
  wchar_t line[64] = {63};
  EXPECT_EQ(FromAnotherThread([&] { return send(EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)); }), 0);
  EXPECT_EQ(std::wstring(line, 6).find(L"secret"), std::wstring::npos);
  EXPECT_EQ(FromAnotherThread([&] { return send(WM_GETTEXTLENGTH, 0, 0); }), 0);
  FromAnotherThread([&] { return send(EM_SETPASSWORDCHAR, 0, 0); });
  EXPECT_EQ(SendMessageW(box, EM_GETPASSWORDCHAR, 0, 0), L'*');

  EXPECT_EQ(Typed(), L"secret");
  EXPECT_EQ(SendMessageW(box, WM_GETTEXTLENGTH, 0, 0), 6);
  // Even inside another thread's message, the lock reads what was typed.
  FromAnotherThread([&] { return send(WM_CHAR, 13, 1); });
  ASSERT_TRUE(PumpUntil([&] { return !z.IsOpen(); }, 20000)) << "the lock's own read of the box";
}

}  // namespace
}  // namespace velmora::testing
