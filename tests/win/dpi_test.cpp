// Places on several monitors: Top and Left use one factor whatever the
// monitor's own DPI; sizes and the playlist window follow the window's DPI.
#include "music_fixture.h"

namespace velmora::testing {
namespace {

// A system DPI of 144 (the primary monitor) with the window's monitor at `windowDpi`.
constexpr int kSystemDpi = 144;

class MonitorTest : public MusicTest {
 protected:
  Form1& StartOn(int windowDpi) {
    if (!files) files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
    bar.reset();
    bar = std::make_unique<Form1>(services, *files, NumberFormat{}, windowDpi, kSystemDpi);
    EXPECT_TRUE(bar->Create());
    bar->Load();
    return *bar;
  }
};

TEST_F(MonitorTest, APlaceSavedOnA96DpiMonitorComesBackThereBesideA144DpiPrimary) {
  StartOn(96);
  // On the test display's one monitor (1280 px wide): a place no monitor
  // shows would be brought back onto one.
  SetWindowPos(bar->hwnd(), nullptr, 900, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  bar->Run(Command::mnuNormalMode);
  ASSERT_EQ(WindowRect().right - WindowRect().left, 241);  // 3615 twips at 96 DPI
  EXPECT_EQ(bar->Top(), 6000.0f);
  EXPECT_EQ(bar->Left(), 9000.0f);
  EXPECT_EQ(bar->Width(), 3615.0f);
  bar->Run(Command::mnuExit);
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "6000\r\n9000\r\n3615\r\n");
  // The next start creates the bar on the primary monitor, at its DPI.
  StartOn(144);
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, 900);
  EXPECT_EQ(r.top, 600);
  EXPECT_EQ(r.right - r.left, 362);  // the width follows the window's DPI: 361.5 px
  EXPECT_TRUE(bar->Checked(Command::mnuNormalMode));
}

TEST_F(MonitorTest, SettingTopAndLeftUsesTheSystemFactor) {
  StartOn(96);
  bar->SetTop(1500);
  bar->SetLeft(-3000);
  const RECT r = WindowRect();
  EXPECT_EQ(r.top, 150);
  EXPECT_EQ(r.left, -300);
  EXPECT_EQ(r.right - r.left, 435);  // 6525 twips at the window's 96 DPI
}

TEST_F(MonitorTest, ThePlaylistWindowFollowsADpiChange) {
  Start();
  music = std::make_unique<BackgroundMusic>(*bar, services, *files, MP1,
                                            [] { return std::make_unique<FakePlayer>(); });
  Playlist& list = OpenList();
  list.Append({"T1", "C:\\1.mp3"});
  // Moved onto a 144-DPI monitor: the system suggests the new outer rectangle.
  const RECT suggested{100, 50, 100 + 424, 50 + 322};
  SendMessageW(list.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT r{};
  GetWindowRect(list.hwnd(), &r);
  EXPECT_EQ(r.left, suggested.left);
  EXPECT_EQ(r.top, suggested.top);
  EXPECT_EQ(r.right, suggested.right);
  EXPECT_EQ(r.bottom, suggested.bottom);
  // The list at 83, 390 twips, 4035 x 2730, now at 10 twips a pixel.
  RECT lr{};
  GetWindowRect(list.MusicListHandle(), &lr);
  MapWindowPoints(nullptr, list.hwnd(), reinterpret_cast<POINT*>(&lr), 2);
  EXPECT_EQ(lr.left, 8);
  EXPECT_EQ(lr.top, 39);
  EXPECT_EQ(lr.right, 412);
  EXPECT_EQ(lr.bottom, 312);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(list.MusicListHandle(), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -18);  // 9 pt
  EXPECT_EQ(list.Count(), 1);
  // Exit lies at its new place (372, 5)-(410, 25): a click there moves the window away.
  SendMessageW(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 20));
  SendMessageW(list.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(400, 20));
  GetWindowRect(list.hwnd(), &r);
  EXPECT_LT(r.top, 0);
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "T1\r\nC:\\1.mp3\r\n");
}

}  // namespace
}  // namespace velmora::testing
