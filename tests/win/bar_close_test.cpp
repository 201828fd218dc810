// Closing the bar by any way but its exit command ends the whole program.
#include "music_fixture.h"

namespace velmora::testing {
namespace {

void CloseByMessage(HWND bar) { SendMessageW(bar, WM_CLOSE, 0, 0); }
void CloseBySystemMenu(HWND bar) { SendMessageW(bar, WM_SYSCOMMAND, SC_CLOSE, 0); }
void CloseByAltF4(HWND bar) {
  // The default handling posts SC_CLOSE for the key.
  SendMessageW(bar, WM_SYSKEYDOWN, VK_F4, (1 << 29) | 1);
  PumpMessages();
}
void CloseByPostedMessage(HWND bar) {
  // As another program sends it: queued, then handled by the bar's own loop.
  PostMessageW(bar, WM_CLOSE, 0, 0);
  PumpMessages();
}
void CloseByDestroy(HWND bar) { DestroyWindow(bar); }

struct WayOut {
  const char* name;
  void (*close)(HWND bar);
};

class BarClosedAnyWay : public MusicTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(BarClosedAnyWay, ClosesTheHiddenPlaylistSavingItAndEndsEveryWindow) {
  StartMusic();
  const auto [a, b] = TwoSongs();
  Playlist& list = OpenListOf({{"A-", a}});
  list.ExitB_Click();  // saved and out of sight, still open
  list.Append({"B-", b});
  ASSERT_TRUE(list.IsOpen());
  GetParam().close(bar->hwnd());
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_FALSE(list.IsOpen());
  EXPECT_EQ(Window::OpenCount(), 0);  // nothing keeps the message loop going
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "A-\r\n" + a + "\r\nB-\r\n" + b + "\r\n");
  // Only the exit command saves the bar's place.
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "<missing>");
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, BarClosedAnyWay,
                         ::testing::Values(WayOut{"Message", &CloseByMessage}, WayOut{"SystemMenu", &CloseBySystemMenu},
                                           WayOut{"AltF4", &CloseByAltF4}, WayOut{"PostedMessage", &CloseByPostedMessage},
                                           WayOut{"Destroy", &CloseByDestroy}),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST_F(MusicTest, AClosedBarTakesNoLaterCalls) {
  StartMusic();
  const auto [a, b] = TwoSongs();
  OpenListOf({{"A-", a}});
  SendMessageW(bar->hwnd(), WM_CLOSE, 0, 0);
  ASSERT_FALSE(bar->IsOpen());
  // A handler that ran now would read the place of a window that is gone and save it.
  bar->Run(Command::mnuExit);
  bar->Run(Command::OpenPopUpMenu1);
  bar->ShowPopup(kPopUpMenu1);
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "<missing>");
  EXPECT_TRUE(windows.shownMenus.empty());
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(MusicTest, AClickWhileTheClosingBarReportsAFailedSaveOpensNothing) {
  StartMusic();
  OpenListOf({{"A-", "C:\\a.mp3"}});
  ASSERT_TRUE(RemoveDirectoryW(folder.c_str()));  // the playlist cannot be saved now
  // The message is modal to the playlist only: the bar's music icon still takes a click.
  int clicks = 0;
  feedback.whileShown = [&] {
    if (clicks++ == 0) LeftClick(Inside(ControlId::BGML));
  };
  SendMessageW(bar->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_EQ(Window::OpenCount(), 0);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(L"playlist.stg"), std::wstring::npos);
}

}  // namespace
}  // namespace velmora::testing
