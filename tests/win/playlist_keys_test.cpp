// The playlist from the keyboard: the list holds the focus whenever the
// window is active (and takes it after a drop), Enter plays as the
// double-click does, and the keyboard's context menu opens the playlist's
// menu at the selected row or the list's corner.
#include <string>
#include <vector>

#include "music_fixture.h"

namespace velmora::testing {
namespace {

class PlaylistKeysTest : public MusicTest {
 protected:
  // Three songs listed, the window open and active.
  Playlist& OpenThree() {
    StartMusic();
    const auto [a, b] = TwoSongs();
    Playlist& list = OpenListOf({{"A-", a}, {"B-", b}, {"C-", Song(L"c.mp3", {"C", ""})}});
    SetForegroundWindow(list.hwnd());
    PumpMessages(2);
    return list;
  }
  static void Key(HWND to, WPARAM vk) {
    SendMessageW(to, WM_KEYDOWN, vk, 1);
    SendMessageW(to, WM_KEYUP, vk, 0xC0000001);
  }
};

struct PlayCase {
  const char* name;
  bool enter;    // Enter on the list, else a double-click
  int selected;  // -1: none
};

class PlaylistPlayKeys : public PlaylistKeysTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlaylistPlayKeys, EnterPlaysExactlyAsTheDoubleClick) {
  const PlayCase& c = GetParam();
  Playlist& list = OpenThree();
  list.Select(c.selected);
  MP1.log.clear();
  if (c.enter) Key(list.MusicListHandle(), VK_RETURN);
  else SendMessageW(list.hwnd(), WM_COMMAND, MAKEWPARAM(1, LBN_DBLCLK), reinterpret_cast<LPARAM>(list.MusicListHandle()));
  if (c.selected < 0) {
    EXPECT_TRUE(MP1.log.empty());
    EXPECT_EQ(MP1.PlayState(), 0);
    return;
  }
  ASSERT_FALSE(MP1.log.empty()) << "nothing played";
  EXPECT_EQ(MP1.log.front(), "stop");
  EXPECT_EQ(MP1.FileName(), list.Path(c.selected));
  EXPECT_EQ(MP1.PlayState(), 2);
  EXPECT_EQ(bar->Caption(ControlId::MusicL), list.Title(c.selected));
  EXPECT_EQ(music->PlayIndex, c.selected);
  EXPECT_EQ(list.Selected(), c.selected);  // the list stays where it was
}

INSTANTIATE_TEST_SUITE_P(Playlist, PlaylistPlayKeys,
                         ::testing::Values(PlayCase{"EnterOnTheSecond", true, 1}, PlayCase{"DoubleClickOnTheSecond", false, 1},
                                           PlayCase{"EnterOnTheLast", true, 2}, PlayCase{"EnterWithNoneSelected", true, -1},
                                           PlayCase{"DoubleClickWithNoneSelected", false, -1}),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

struct MenuCase {
  const char* name;
  int selected;    // -1: none
  bool scrolled;   // the selected row scrolled out of view
  bool onWindow;   // the message comes to the window itself (its own focus)
  bool keyboard;   // the point is -1, -1, as the keyboard sends it
  bool opens;
  bool atRow;      // under the selected row, else at the list's corner
};

class PlaylistKeyboardMenu : public PlaylistKeysTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(PlaylistKeyboardMenu, OpensAtTheSelectedRowOrTheListsCorner) {
  const MenuCase& c = GetParam();
  Playlist& list = OpenThree();
  for (int i = 0; c.scrolled && i < 200; ++i) list.Append({"More-", "C:\\more.mp3"});
  list.Select(c.selected);
  if (c.scrolled) SendMessageW(list.MusicListHandle(), LB_SETTOPINDEX, 150, 0);
  POINT pointer{300, 300};
  const LPARAM at = c.keyboard ? -1 : MAKELPARAM(pointer.x, pointer.y);
  const HWND to = c.onWindow ? list.hwnd() : list.MusicListHandle();
  SendMessageW(to, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(to), at);
  if (!c.opens) {
    EXPECT_TRUE(windows.shownMenus.empty());
    return;
  }
  ASSERT_EQ(windows.shownMenus, std::vector<HMENU>{list.Menu()});
  POINT want{0, 0};
  if (c.atRow) {
    RECT row{};
    SendMessageW(list.MusicListHandle(), LB_GETITEMRECT, static_cast<WPARAM>(c.selected), reinterpret_cast<LPARAM>(&row));
    want = {row.left, row.bottom};
    EXPECT_GT(row.bottom, 0);
  }
  ClientToScreen(list.MusicListHandle(), &want);
  EXPECT_EQ(windows.menuPoints[0].x, want.x);
  EXPECT_EQ(windows.menuPoints[0].y, want.y);
}

INSTANTIATE_TEST_SUITE_P(
    Playlist, PlaylistKeyboardMenu,
    ::testing::Values(MenuCase{"SelectedRow", 1, false, false, true, true, true},
                      MenuCase{"LastRow", 2, false, false, true, true, true},
                      MenuCase{"NoneSelected", -1, false, false, true, true, false},
                      MenuCase{"SelectedRowOutOfView", 1, true, false, true, true, false},
                      MenuCase{"OnTheWindowItself", 1, false, true, true, true, true},
                      // The right button's release: its press has opened the menu already.
                      MenuCase{"FromThePointerOnTheList", 1, false, false, false, false, false},
                      MenuCase{"FromThePointerOnTheWindow", 1, false, true, false, false, false}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(PlaylistKeysTest, TheListHasTheFocusWheneverTheWindowIsActive) {
  Playlist& list = OpenThree();
  EXPECT_EQ(GetFocus(), list.MusicListHandle()) << "opened";
  SetForegroundWindow(bar->hwnd());
  PumpMessages(2);
  SetFocus(list.hwnd());  // a click on the title strip or the blue edge
  EXPECT_EQ(GetFocus(), list.MusicListHandle()) << "given to the window itself";
  SetForegroundWindow(bar->hwnd());
  PumpMessages(2);
  ASSERT_NE(GetFocus(), list.MusicListHandle());
  SetForegroundWindow(list.hwnd());
  PumpMessages(2);
  EXPECT_EQ(GetFocus(), list.MusicListHandle()) << "activated again";
}

struct DropCase {
  const char* name;
  bool locked;
  bool forward;
};

class PlaylistDropFocus : public PlaylistKeysTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PlaylistDropFocus, ADropBringsTheListForwardButNeverOverTheLock) {
  const DropCase& c = GetParam();
  Playlist& list = OpenThree();
  const std::string d = Song(L"d.mp3", {"D", ""});
  SetForegroundWindow(bar->hwnd());
  PumpMessages(2);
  ASSERT_EQ(GetForegroundWindow(), bar->hwnd());
  bar->locked = [&c] { return c.locked; };
  list.AddDroppedFiles({d});
  for (int i = 0; i < 200 && (list.Dropping() || list.Count() < 4); ++i) PumpMessages(1);
  PumpMessages(2);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(GetForegroundWindow() == list.hwnd(), c.forward);
  EXPECT_EQ(GetFocus() == list.MusicListHandle(), c.forward);
  bar->locked = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Playlist, PlaylistDropFocus,
                         ::testing::Values(DropCase{"Unlocked", false, true}, DropCase{"Locked", true, false}),
                         [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::testing
