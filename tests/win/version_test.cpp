// The version dialog shows the version resource and keeps no font past a close.
#include <windows.h>

#include <gtest/gtest.h>

#include "accessible_questions.h"
#include "settings/frm_version_win.h"

namespace velmora::testing {
namespace {

// Opens the version dialog over a small popup that is never shown, then asks the live window for
// its label, fonts, icon, frame and accessible texts. The tests share one pattern: make the
// dialog, open it on the popup, check it, and in several of them close it with WM_CLOSE and check
// what the close released. The dialog reads its version from the running program unless a test
// hands it another module. TearDown destroys the dialog first, because the popup and that module
// must outlive it.
class VersionResource : public ::testing::Test {
 protected:
  void SetUp() override { bar = CreateWindowExW(0, L"STATIC", L"bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr); }
  void TearDown() override {
    dialog.reset();
    DestroyWindow(bar);
    // Null unless the test loaded a module of its own.
    if (fixture) FreeLibrary(fixture);
  }
  HWND bar = nullptr;
  HMODULE fixture = nullptr;
  std::unique_ptr<FrmVersion> dialog;
};

TEST_F(VersionResource, OfTheRunningProgramIsShown) {
  dialog = std::make_unique<FrmVersion>();
  ASSERT_TRUE(dialog->Open(bar));
  EXPECT_EQ(dialog->VLabel(), L"1.0.7");
}

TEST_F(VersionResource, OfAnotherVersionIsShownAsItsResourceSays) {
  // A program whose resource says 1.12.0.7: minor 12, revision 7.
  fixture = LoadLibraryExW(L"" VELMORA_VERSION_FIXTURE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  // Loaded as a data file, the module offers its resources but none of its code runs.
  ASSERT_NE(fixture, nullptr);
  dialog = std::make_unique<FrmVersion>(fixture);
  ASSERT_TRUE(dialog->Open(bar));
  EXPECT_EQ(dialog->VLabel(), L"1.12.7");
}

TEST_F(VersionResource, EachCloseFreesTheFontsOfItsOpening) {
  dialog = std::make_unique<FrmVersion>();
  for (int opening = 0; opening < 3; ++opening) {
    ASSERT_TRUE(dialog->Open(bar));
    const HFONT title = dialog->TitleFont(), text = dialog->TextFont();
    // Proves the handles are live fonts now, so that the 0 after the close can only mean they were
    // deleted.
    ASSERT_EQ(GetObjectType(title), DWORD{OBJ_FONT});
    ASSERT_EQ(GetObjectType(text), DWORD{OBJ_FONT});
    // SendMessageW returns after the close has been handled, so the checks can follow without
    // pumping messages.
    SendMessageW(dialog->hwnd(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(dialog->IsOpen());
    EXPECT_EQ(GetObjectType(title), 0u) << "opening " << opening;
    EXPECT_EQ(GetObjectType(text), 0u) << "opening " << opening;
  }
}

TEST_F(VersionResource, HasTheNormalCaptionAndCloseBoxAndNoTaskbarButton) {
  dialog = std::make_unique<FrmVersion>();
  ASSERT_TRUE(dialog->Open(bar));
  HWND h = dialog->hwnd();
  // A tool window would get the smaller caption, and WS_EX_APPWINDOW would force a taskbar button.
  EXPECT_EQ(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  // An owned window gets no taskbar button; its owner is never seen.
  HWND owner = GetWindow(h, GW_OWNER);
  ASSERT_NE(owner, nullptr);
  EXPECT_NE(owner, bar);
  EXPECT_FALSE(IsWindowVisible(owner));
  TITLEBARINFO title{};
  title.cbSize = sizeof title;
  ASSERT_TRUE(GetTitleBarInfo(h, &title));
  EXPECT_GE(title.rcTitleBar.bottom - title.rcTitleBar.top, GetSystemMetrics(SM_CYCAPTION) - 1);
  SendMessageW(h, WM_CLOSE, 0, 0);
  // The hidden owner goes with its dialog, so openings don't pile up windows.
  EXPECT_FALSE(IsWindow(owner));
}

TEST_F(VersionResource, TheIconFollowsTheDpi) {
  dialog = std::make_unique<FrmVersion>();
  for (const int dpi : {96, 144}) {
    ASSERT_TRUE(dialog->Open(bar, dpi));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(dialog->Icon(), &info));
    BITMAP color{};
    // A monochrome icon has no colour bitmap. Its mask holds two images one above the other, so
    // only the width is compared.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof color, &color);
    // GetIconInfo hands out new bitmaps that the caller must delete.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // 32 at 96 DPI, 48 at 144.
    EXPECT_EQ(color.bmWidth, MulDiv(32, dpi, 96)) << dpi << " DPI";
    const HICON icon = dialog->Icon();
    SendMessageW(dialog->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(GetIconInfo(icon, &info)) << "freed with its opening";
  }
}

// Each opening, at either DPI: the focus on the dialog, which a reader asks
// for a dialog with its four texts as static-text children, each inside the
// client area, in reading order, top to bottom.
TEST_F(VersionResource, EachOpeningIsReadAsADialogWithItsTextsAndHoldsTheFocus) {
  dialog = std::make_unique<FrmVersion>();
  // The return to 96 shows that nothing of the 144 DPI opening lingers.
  for (const int dpi : {96, 144, 96}) {
    SCOPED_TRACE(dpi);
    ASSERT_TRUE(dialog->Open(bar, dpi));
    SetForegroundWindow(dialog->hwnd());
    EXPECT_EQ(GetFocus(), dialog->hwnd());
    IAccessible* object = nullptr;
    ASSERT_EQ(S_OK, AccessibleObjectFromWindow(dialog->hwnd(), static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                               reinterpret_cast<void**>(&object)));
    VARIANT role;
    VariantInit(&role);
    ASSERT_EQ(S_OK, object->get_accRole(Child(CHILDID_SELF), &role));
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_DIALOG);
    EXPECT_EQ(NameOf(object, CHILDID_SELF), L"  Velmora のバージョン情報");
    long count = 0;
    ASSERT_EQ(S_OK, object->get_accChildCount(&count));
    ASSERT_EQ(count, 4);
    const wchar_t* names[] = {L"VELMORA", L"Version", L"1.0.7", L"Copyright (C) 2026 Velmora"};
    RECT client{};
    GetClientRect(dialog->hwnd(), &client);
    // accLocation answers in screen coordinates, so the client rectangle is moved there too, both
    // corners at once.
    MapWindowPoints(dialog->hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    long lastTop = -1;
    // Child ids count from 1, since 0 is the dialog itself.
    for (long n = 1; n <= count; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(NameOf(object, n), names[n - 1]);
      ASSERT_EQ(S_OK, object->get_accRole(Child(n), &role));
      EXPECT_EQ(role.lVal, ROLE_SYSTEM_STATICTEXT);
      long x = 0, y = 0, w = 0, h = 0;
      ASSERT_EQ(S_OK, object->accLocation(&x, &y, &w, &h, Child(n)));
      EXPECT_TRUE(x >= client.left && y >= client.top && x + w <= client.right && y + h <= client.bottom && w > 0 && h > 0)
          << x << "," << y << " " << w << "x" << h;
      // Equal tops pass, so two texts may share a row.
      EXPECT_GE(y, lastTop);
      lastTop = y;
    }
    object->Release();
    SendMessageW(dialog->hwnd(), WM_CLOSE, 0, 0);
  }
}

}  // namespace
}  // namespace velmora::testing
