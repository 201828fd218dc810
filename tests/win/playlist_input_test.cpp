// The playlist window's own input: its menu on a right press, the drag on
// its title strip, a real click on Exit, and the menu's transport entries.
#include <string>
#include <vector>

#include "music_fixture.h"

namespace velmora::testing {
namespace {

// Client points at 96 DPI: the title strip spans (-16, 0)-(287, 21), Exit
// inside it (248, 3)-(273, 16), the list starts at (6, 26).
constexpr POINT kOnTitle{100, 10};
constexpr POINT kOnExit{260, 9};
constexpr POINT kOnBlue{100, 23};  // between the title and the list
constexpr POINT kOnList{50, 50};   // the list's own client point

class PlaylistInputTest : public MusicTest {
 protected:
  Playlist& Open() {
    StartMusic();
    return OpenList();
  }
  static void Send(HWND to, UINT msg, WPARAM keys, POINT at) { SendMessageW(to, msg, keys, MAKELPARAM(at.x, at.y)); }
};

struct PressCase {
  const char* name;
  bool onList;  // the press goes to the list box, not the window itself
  POINT at;
  bool opensMenu;
};

class PlaylistRightPress : public PlaylistInputTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PlaylistRightPress, OpensThePlaylistMenuOnTheTitleAndTheListOnly) {
  const PressCase& c = GetParam();
  Playlist& list = Open();
  Send(c.onList ? list.MusicListHandle() : list.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, c.at);
  // Opened on the press, before the button comes up.
  EXPECT_EQ(windows.shownMenus, c.opensMenu ? std::vector<HMENU>{list.Menu()} : std::vector<HMENU>{});
  Send(c.onList ? list.MusicListHandle() : list.hwnd(), WM_RBUTTONUP, 0, c.at);
  EXPECT_EQ(windows.shownMenus.size(), c.opensMenu ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Playlist, PlaylistRightPress,
                         ::testing::Values(PressCase{"Title", false, kOnTitle, true},
                                           PressCase{"List", true, kOnList, true},
                                           PressCase{"Exit", false, kOnExit, false},
                                           PressCase{"Background", false, kOnBlue, false}),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(PlaylistInputTest, TheMenuReadsBackEntryByEntry) {
  Playlist& list = Open();
  HMENU menu = list.Menu();
  struct Row {
    const wchar_t* caption;  // L"-": separator
    UINT id;
    bool checked;
  };
  const Row expected[] = {
      {L"連続再生", Playlist::mnuContinuePlay, true},
      {L"-", 0, false},
      {L"演奏(&P)", Playlist::mnuPlay, false},
      {L"停止(&S)", Playlist::mnuStop, false},
      {L"一時停止(&P)", Playlist::mnuPause, false},
      {L"-", 0, false},
      {L"項目を全てクリア(&C)", Playlist::mnuClearList, false},
      {L"選択項目を削除(&D)", Playlist::mnuDelete, false},
  };
  ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(std::size(expected)));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    SCOPED_TRACE(i);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 127, MF_BYPOSITION);
    const bool separator = (state & MF_SEPARATOR) != 0;
    EXPECT_EQ(separator ? std::wstring(L"-") : std::wstring(text), expected[i].caption);
    if (!separator) EXPECT_EQ(GetMenuItemID(menu, i), expected[i].id);
    EXPECT_EQ((state & MF_CHECKED) != 0, expected[i].checked);
    EXPECT_EQ(GetSubMenu(menu, i), nullptr);
  }
}

struct DragCase {
  const char* name;
  POINT press;  // where the left button went down
  POINT at;     // where the pointer then moves
  WPARAM keys;  // held during the move
  bool moves;
};

class PlaylistDrag : public PlaylistInputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PlaylistDrag, MovesTheWindowOnlyFromTheTitleWithTheLeftButtonAlone) {
  const DragCase& c = GetParam();
  Playlist& list = Open();
  Send(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, c.press);
  Send(list.hwnd(), WM_MOUSEMOVE, c.keys, c.at);
  EXPECT_EQ(windows.moveLoops, c.moves ? 1 : 0);
  if (!c.moves) return;
  EXPECT_EQ(windows.movedWindow, list.hwnd());
  // The move loop took the button-up: a later move with the button held
  // but pressed outside the window moves nothing.
  Send(list.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, kOnTitle);
  EXPECT_EQ(windows.moveLoops, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Playlist, PlaylistDrag,
    ::testing::Values(DragCase{"TitleLeft", kOnTitle, kOnTitle, MK_LBUTTON, true},
                      DragCase{"TitleLeftWithCtrl", kOnTitle, kOnTitle, MK_LBUTTON | MK_CONTROL, true},
                      DragCase{"TitleLeftAndRight", kOnTitle, kOnTitle, MK_LBUTTON | MK_RBUTTON, false},
                      DragCase{"TitleReleased", kOnTitle, kOnTitle, 0, false},
                      DragCase{"PressedOnExit", kOnExit, kOnTitle, MK_LBUTTON, false},
                      DragCase{"PressedOnTheBackground", kOnBlue, kOnTitle, MK_LBUTTON, false},
                      DragCase{"OntoExit", kOnTitle, kOnExit, MK_LBUTTON, false},
                      DragCase{"OntoTheBackground", kOnTitle, kOnBlue, MK_LBUTTON, false}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A left button from the real input queue at a screen point.
void RealClick(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
}

TEST_F(PlaylistInputTest, ARealClickOnExitSavesAndMovesTheWindowAway) {
  Playlist& list = Open();
  list.Append({"T1", "C:\\1.mp3"});
  SetForegroundWindow(list.hwnd());
  POINT at = kOnExit;
  ClientToScreen(list.hwnd(), &at);
  RealClick(at);
  RECT r{};
  for (int i = 0; i < 100 && (GetWindowRect(list.hwnd(), &r), r.top >= 0); ++i) PumpMessages(1);
  EXPECT_EQ(r.top, -667);  // -10000 twips
  EXPECT_TRUE(list.IsOpen());
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "T1\r\nC:\\1.mp3\r\n");
}

TEST_F(PlaylistInputTest, AReleaseOnExitAfterAPressElsewhereIsNoClick) {
  Playlist& list = Open();
  Send(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, kOnBlue);
  Send(list.hwnd(), WM_LBUTTONUP, 0, kOnExit);
  RECT r{};
  GetWindowRect(list.hwnd(), &r);
  EXPECT_GT(r.top, 0);
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "<missing>");
}

struct TransportCase {
  const char* name;
  const wchar_t* caption;
  std::vector<std::string> log;  // what the bar's player is told
  int state;
};

class PlaylistTransport : public PlaylistInputTest, public ::testing::WithParamInterface<TransportCase> {};

TEST_P(PlaylistTransport, EntriesOfTheMenuDriveTheBarsPlayer) {
  const TransportCase& c = GetParam();
  StartMusic();
  const auto [a, b] = TwoSongs();
  Playlist& list = OpenListOf({{"A-", a}, {"B-", b}});
  DoubleClickEntry(list, 1);
  if (c.log.front() == "play") bar->Run(Command::mnuPause);  // so that play has something to do
  bar->SetControlWidth(ControlId::LengthF, 1000);
  MP1.log.clear();
  // Chosen by the caption the user reads.
  HMENU menu = list.Menu();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 127, MF_BYPOSITION);
    if (std::wstring(text) == c.caption) windows.nextChoice = GetMenuItemID(menu, i);
  }
  ASSERT_NE(windows.nextChoice, 0u);
  Send(list.MusicListHandle(), WM_RBUTTONDOWN, MK_RBUTTON, kOnList);
  Send(list.MusicListHandle(), WM_RBUTTONUP, 0, kOnList);
  EXPECT_EQ(MP1.log, c.log);
  EXPECT_EQ(MP1.PlayState(), c.state);
  EXPECT_EQ(MP1.FileName(), b);
  EXPECT_EQ(bar->Control(ControlId::LengthF).width, c.name == std::string("Stop") ? 15 : 1000);
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "B-");
}

INSTANTIATE_TEST_SUITE_P(
    Playlist, PlaylistTransport,
    ::testing::Values(TransportCase{"Play", L"演奏(&P)", {"play"}, 2},
                      TransportCase{"Pause", L"一時停止(&P)", {"pause"}, 1},
                      TransportCase{"Stop", L"停止(&S)", {"stop", "position 0.000000"}, 0}),
    [](const ::testing::TestParamInfo<TransportCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::testing
