// What the user sees first comes first: the bar is on screen and painted,
// pictures included, before the work that waits for the show begins.
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "resource.h"

namespace velmora::testing {
namespace {

struct SeenAtShow {
  bool visible = false;
  bool paintPending = true;
  bool logoOnScreen = false;
};

// True when the window shows the logo's pixels where the logo belongs (96 DPI: unscaled).
bool ShowsLogo(HWND hwnd, POINT at) {
  HBITMAP logo = static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_LOGO), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!logo) return false;
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, logo);
  HDC screen = GetDC(hwnd);
  const SIZE size = BitmapSize(logo);
  int lit = 0, same = 0;
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      const COLORREF want = GetPixel(mem, x, y);
      if (want == RGB(0, 0, 0)) continue;  // the bar's own background is black too
      ++lit;
      if (GetPixel(screen, at.x + x, at.y + y) == want) ++same;
    }
  }
  ReleaseDC(hwnd, screen);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(logo);
  return lit > 0 && same == lit;
}

TEST_F(BarTest, IsShownAndPaintedWithItsPicturesBeforeTheRestStarts) {
  files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
  bar = std::make_unique<Form1>(services, *files, NumberFormat{}, 96);
  ASSERT_TRUE(bar->Create());
  SeenAtShow seen;
  bar->onShown = [&] {
    HWND hwnd = bar->hwnd();
    seen.visible = IsWindowVisible(hwnd) != FALSE;
    seen.paintPending = GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
    const PixelRect logo = bar->ControlRect(ControlId::Pic1);
    seen.logoOnScreen = ShowsLogo(hwnd, {logo.left, logo.top});
  };
  bar->Load();
  EXPECT_TRUE(seen.visible);
  EXPECT_FALSE(seen.paintPending);
  EXPECT_TRUE(seen.logoOnScreen);
}

// Every move of the hidden bar costs start-up time under Wine: its saved
// place, its width and the bar's height come in one.
TEST_F(BarTest, TakesItsSavedPlaceAndSizeInOneMoveBeforeItShows) {
  WriteFileBytes(PathOf(L"Load.stg"), "300\r\n600\r\n3615\r\n");
  files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
  bar = std::make_unique<Form1>(services, *files, NumberFormat{}, 96);
  ASSERT_TRUE(bar->Create());
  int hiddenMoves = 0;
  bar->onMessage = [&](UINT msg, WPARAM, LPARAM) {
    if (msg == WM_WINDOWPOSCHANGED && !IsWindowVisible(bar->hwnd())) ++hiddenMoves;
    return false;
  };
  bar->Load();
  bar->onMessage = nullptr;
  EXPECT_EQ(hiddenMoves, 1);
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 241);
  EXPECT_EQ(r.bottom - r.top, 26);
  EXPECT_TRUE(bar->Checked(Command::mnuNormalMode));
}

// The start-up actions wait for the show: they may take a while (emptying the
// recycle bin), and the bar is to be on screen first.
TEST_F(BarTest, RunsTheStartupActionsAfterItHasShown) {
  files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
  bar = std::make_unique<Form1>(services, *files, NumberFormat{}, 96);
  ASSERT_TRUE(bar->Create());
  std::vector<std::string> order;
  bar->onLoadClipMenu = [&] { order.push_back("clip menu"); };
  bar->onShown = [&] { order.push_back("shown"); };
  bar->onRunStartupActions = [&] {
    order.push_back(IsWindowVisible(bar->hwnd()) ? "actions, bar visible" : "actions, bar hidden");
  };
  bar->Load();
  EXPECT_EQ(order, (std::vector<std::string>{"clip menu", "shown", "actions, bar visible"}));
}

}  // namespace
}  // namespace velmora::testing
