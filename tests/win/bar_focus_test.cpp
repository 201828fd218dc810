// The bar from the keyboard alone: the focus along the strip, Enter and
// Space, Shift+F10 and the context-menu key through the mouse's dispatch,
// nothing while the lock is up or a dialog holds the bar, and what a reader
// asks about the focus.
#include <oleacc.h>

#include "accessible_questions.h"
#include "bar/bar_accessible_win.h"
#include "bar_fixture.h"
#include "fake_player.h"

namespace velmora::testing {
namespace {

class BarFocusTest : public BarTest {
 protected:
  void StartFocused() {
    Start();
    SetForegroundWindow(bar->hwnd());
    SetFocus(bar->hwnd());
  }
  // A key as the window gets it, with Shift held or not in the thread's key state.
  void Key(WPARAM vk, bool shift = false) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    const UINT down = vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    SendMessageW(bar->hwnd(), down, vk, 1);
    SendMessageW(bar->hwnd(), down + 1, vk, static_cast<LPARAM>(0xC0000001u));
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
  }
  POINT BelowLeft(ControlId id) const {
    const PixelRect r = bar->ControlRect(id);
    POINT p{r.left, r.bottom};
    ClientToScreen(bar->hwnd(), &p);
    return p;
  }
  void ExpectMenu(const Menu& menu, ControlId at, const char* what) {
    ASSERT_EQ(windows.shownMenus.size(), 1u) << what;
    EXPECT_EQ(windows.shownMenus[0], bar->MenuOf(menu)) << what;
    const POINT want = BelowLeft(at);
    EXPECT_EQ(windows.menuPoints[0].x, want.x) << what;
    EXPECT_EQ(windows.menuPoints[0].y, want.y) << what;
    windows.shownMenus.clear();
    windows.menuPoints.clear();
  }
};

TEST_F(BarFocusTest, TabAndTheArrowsWalkTheStripFromTheLogo) {
  StartFocused();
  EXPECT_EQ(bar->Focus(), kLogoChild);
  struct Step {
    WPARAM key;
    bool shift;
    int focus;
  };
  const Step steps[] = {
      {VK_TAB, false, kDateChild},  {VK_RIGHT, false, kMusicChild}, {VK_TAB, false, kClipChild},
      {VK_LEFT, false, kMusicChild}, {VK_TAB, true, kDateChild},    {VK_LEFT, false, kLogoChild},
      {VK_LEFT, false, kTitleChild},  // round the strip, past the seek bar
      {VK_RIGHT, false, kLogoChild},
      // Keys the bar ignores leave the focus where it is.
      {VK_UP, false, kLogoChild},   {VK_DOWN, false, kLogoChild},   {VK_RIGHT, true, kLogoChild},
  };
  for (const Step& s : steps) {
    Key(s.key, s.shift);
    EXPECT_EQ(bar->Focus(), s.focus) << "key " << s.key << (s.shift ? " with Shift" : "");
  }
  EXPECT_TRUE(windows.shownMenus.empty());
  EXPECT_EQ(windows.screenSaves, 0);
}

TEST_F(BarFocusTest, EnterSpaceShiftF10AndTheMenuKeyRunTheMousesCommandsAtTheControl) {
  StartFocused();
  Key(VK_RETURN);  // the logo: its right-button menu, as its default action
  ExpectMenu(kPopUpMenu1, ControlId::Pic1, "Enter on the logo");
  Key(VK_F10, true);
  ExpectMenu(kPopUpMenu1, ControlId::Pic1, "Shift+F10 on the logo");
  SendMessageW(bar->hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar->hwnd()), MAKELPARAM(-1, -1));
  ExpectMenu(kPopUpMenu1, ControlId::Pic1, "a context menu asked from the keyboard");
  // The mouse's right button opened its menu on the way down: its
  // WM_CONTEXTMENU opens no second one.
  SendMessageW(bar->hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar->hwnd()), MAKELPARAM(30, 40));
  EXPECT_TRUE(windows.shownMenus.empty());
  Key(VK_TAB);
  Key(VK_APPS);
  ExpectMenu(kPopUpLanchar, ControlId::DateL, "the menu key on the date");
  Key(VK_TAB);
  Key(VK_TAB);
  Key(VK_SPACE);  // the clip icon's left button opens its menu
  ExpectMenu(kPopupClipCopy, ControlId::CBC, "Space on the clip icon");
  Key(VK_F10, true);  // its right button does nothing
  EXPECT_TRUE(windows.shownMenus.empty());
  Key(VK_TAB);
  Key(VK_TAB);
  Key(VK_RETURN);  // the screen-saver icon: its click's command, once
  EXPECT_EQ(windows.screenSaves, 1);
  Key(VK_TAB);
  Key(VK_F10, true);  // the title: the player's menu, from the label over it
  ExpectMenu(kPopupPlayer, ControlId::MusicL, "Shift+F10 on the title");
  // The mouse's menus still open at the pointer.
  POINT logo = Inside(ControlId::Pic1);
  ClientToScreen(bar->hwnd(), &logo);
  ASSERT_TRUE(SetCursorPos(logo.x, logo.y));
  RightPress(Inside(ControlId::Pic1));
  ASSERT_EQ(windows.menuPoints.size(), 1u);
  EXPECT_EQ(windows.menuPoints[0].x, logo.x);
  EXPECT_EQ(windows.menuPoints[0].y, logo.y);
}

TEST_F(BarFocusTest, AHeldEnterPressesOnce) {
  StartFocused();
  Key(VK_LEFT);
  Key(VK_LEFT);  // the saver icon: a press shows as a screen save
  ASSERT_EQ(bar->Focus(), kSaverChild);
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_RETURN, (1 << 30) | 1);
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_RETURN, (1 << 30) | 1);
  EXPECT_EQ(windows.screenSaves, 1);
}

TEST_F(BarFocusTest, NothingWhileLockedOrWhileADialogHoldsTheBar) {
  struct Case {
    const char* what;
    bool locked, disabled;
  };
  for (const Case c : {Case{"locked", true, false}, Case{"disabled", false, true}}) {
    windows.shownMenus.clear();
    windows.screenSaves = 0;
    StartFocused();
    Key(VK_LEFT);
    Key(VK_LEFT);  // the saver icon
    ASSERT_EQ(bar->Focus(), kSaverChild);
    bar->locked = [&] { return c.locked; };
    if (c.disabled) EnableWindow(bar->hwnd(), FALSE);
    // Taken, these would move the focus on by one in all.
    for (WPARAM key : {WPARAM{VK_TAB}, WPARAM{VK_RIGHT}, WPARAM{VK_TAB}, WPARAM{VK_LEFT}}) Key(key);
    Key(VK_TAB, true);
    Key(VK_RETURN);
    Key(VK_SPACE);
    Key(VK_APPS);
    Key(VK_F10, true);
    SendMessageW(bar->hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar->hwnd()), MAKELPARAM(-1, -1));
    EXPECT_EQ(bar->Focus(), kSaverChild) << c.what;
    EXPECT_TRUE(windows.shownMenus.empty()) << c.what;
    EXPECT_EQ(windows.screenSaves, 0) << c.what;
    bar->locked = nullptr;
    EnableWindow(bar->hwnd(), TRUE);
    Key(VK_RETURN);  // free again: the same key runs
    EXPECT_EQ(windows.screenSaves, 1) << c.what;
    bar.reset();
  }
}

TEST_F(BarFocusTest, AModeThatHidesTheFocusedControlGivesTheFocusToTheLogo) {
  StartFocused();
  for (int i = 0; i < 4; ++i) Key(VK_TAB);
  ASSERT_EQ(bar->Focus(), kLockChild);
  bar->Run(Command::mnuCompactMode);
  EXPECT_EQ(bar->Focus(), kLogoChild);
  Key(VK_TAB);
  EXPECT_EQ(bar->Focus(), kDateChild);
  Key(VK_TAB);
  EXPECT_EQ(bar->Focus(), kLogoChild);  // the date is the last stop Compact shows
}

// The focus rectangle: drawn round the focused control once a key moved it,
// and gone from the one it left.
TEST_F(BarFocusTest, TheFocusRectangleFollowsTheFocus) {
  StartFocused();
  auto edge = [&](ControlId id) {
    UpdateWindow(bar->hwnd());
    const PixelRect r = bar->ControlRect(id);
    HDC dc = GetDC(bar->hwnd());
    std::vector<COLORREF> row;
    for (int x = r.left; x < r.right; ++x) row.push_back(GetPixel(dc, x, r.bottom));  // the line just below
    ReleaseDC(bar->hwnd(), dc);
    return row;
  };
  const auto dateBefore = edge(ControlId::DateL), clipBefore = edge(ControlId::CBC);
  Key(VK_TAB);
  const auto dateFocused = edge(ControlId::DateL);
  EXPECT_NE(dateFocused, dateBefore) << "no rectangle round the focused date";
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(edge(ControlId::DateL), dateBefore) << "the rectangle stayed on the date";
  EXPECT_NE(edge(ControlId::CBC), clipBefore) << "no rectangle round the focused clip icon";
  // Without the keyboard the bar shows no focus.
  SetFocus(nullptr);
  EXPECT_EQ(edge(ControlId::CBC), clipBefore) << "a rectangle while the bar has the keyboard not";
}

TEST_F(BarFocusTest, AReaderAskingForTheFocusGetsTheFocusedControl) {
  StartFocused();
  FakePlayer player;
  BarAccessibility access(*bar, player);
  IAccessible* object = nullptr;
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(bar->hwnd(), static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                             reinterpret_cast<void**>(&object)));
  auto focus = [&] {
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr = object->get_accFocus(&v);
    return hr == S_OK && v.vt == VT_I4 ? v.lVal : -1;
  };
  auto state = [&](long child) {
    VARIANT v;
    VariantInit(&v);
    object->get_accState(Child(child), &v);
    return v.lVal;
  };
  EXPECT_EQ(focus(), kLogoChild);
  EXPECT_NE(state(kLogoChild) & STATE_SYSTEM_FOCUSED, 0);
  Key(VK_TAB);
  EXPECT_EQ(focus(), kDateChild);
  EXPECT_EQ(state(kLogoChild) & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_EQ(state(kDateChild) & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE),
            STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE);
  BSTR key = nullptr;
  ASSERT_EQ(S_OK, object->get_accKeyboardShortcut(Child(kSaverChild), &key));
  EXPECT_EQ(std::wstring(key, SysStringLen(key)), L"F5");
  SysFreeString(key);
  object->Release();
}

}  // namespace
}  // namespace velmora::testing
