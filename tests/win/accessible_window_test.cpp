// A window's accessible object as a reader gets it: the rows asked afresh on
// every question, a default action run later from the window's own messages
// (never inside the reader's call), and once the window is gone a refusal
// that never reaches the rows or the action.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessible_questions.h"
#include "platform/accessible_win.h"
#include "pump.h"

namespace velmora {
namespace {

// The user data is still null while CreateWindowExW sends its first messages, so those get the
// default handling; later ones are offered to the AccessibleWindow first.
LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* access = reinterpret_cast<AccessibleWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  LRESULT result = 0;
  if (access && access->OnMessage(hwnd, msg, wp, lp, result)) return result;
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// The window keeps only a pointer, so the AccessibleWindow must outlive it. The class is
// registered once, on the first call.
HWND WindowFor(AccessibleWindow& access) {
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VelmoraAccessibleTest";
    return RegisterClassW(&wc);
  }();
  HWND hwnd = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_POPUP, 10, 20, 200, 40, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&access));
  return hwnd;
}

TEST(AccessibleWindow, TellsTheRowsAsTheyAreAndRunsAnActionFromTheWindowsMessages) {
  std::vector<AccessRow> rows = {
      {{0, 0, 10, 10}, "一", AccessRole::PushButton, kAccessNone, "押す", ""},
      {{10, 0, 30, 10}, "二", AccessRole::StaticText, kAccessInvisible, "", ""},
  };
  std::vector<int> ran;
  int asks = 0;
  // The rows are captured by reference and each ask is counted, so later edits to them show and an
  // unwanted ask can be noticed.
  AccessibleWindow access([&] { ++asks; return rows; }, [&](int child) { ran.push_back(child); });
  HWND hwnd = WindowFor(access);
  IAccessible* object = nullptr;
  // The system sends WM_GETOBJECT to the window for this, so the object comes by way of Proc and
  // OnMessage.
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                             reinterpret_cast<void**>(&object)));
  long count = 0;
  EXPECT_EQ(S_OK, object->get_accChildCount(&count));
  EXPECT_EQ(2, count);
  EXPECT_EQ(L"一", NameOf(object, 1));
  rows[0].name = "三";
  EXPECT_EQ(L"三", NameOf(object, 1));
  VARIANT state;
  VariantInit(&state);
  EXPECT_EQ(S_OK, object->get_accState(Child(2), &state));
  EXPECT_TRUE(state.lVal & STATE_SYSTEM_INVISIBLE);
  long x = 0, y = 0, w = 0, h = 0;
  // The borderless popup stands at (10, 20), so the second row's left 10 and top 0 become 20 and
  // 20 on the screen; its width is 30 - 10 = 20.
  EXPECT_EQ(S_OK, object->accLocation(&x, &y, &w, &h, Child(2)));
  EXPECT_EQ((std::vector<long>{20, 20, 20, 10}), (std::vector<long>{x, y, w, h}));  // on the screen

  EXPECT_EQ(S_OK, object->accDoDefaultAction(Child(1)));
  EXPECT_TRUE(ran.empty()) << "run inside the reader's call";
  EXPECT_TRUE(testing::PumpUntil([&] { return !ran.empty(); }, 2000));
  EXPECT_EQ(std::vector<int>{1}, ran);

  DestroyWindow(hwnd);
  // Counted after the window is destroyed, so asks made during its teardown do not upset the
  // comparison below.
  const int asksBefore = asks;
  BSTR name = nullptr;
  EXPECT_TRUE(FAILED(object->get_accChildCount(&count)));
  EXPECT_NE(S_OK, object->get_accName(Child(1), &name));
  EXPECT_TRUE(FAILED(object->accDoDefaultAction(Child(1))));
  // The condition never holds, so messages are pumped until the time runs out, giving a wrongly
  // queued action its chance to run.
  testing::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(asksBefore, asks);
  EXPECT_EQ(std::vector<int>{1}, ran);
  object->Release();
}

}  // namespace
}  // namespace velmora
