// The main pop-up menu read back item by item, and the menus each button opens.
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "bar/menus.h"

namespace velmora::testing {
namespace {

// Reads the bar's menus back through the Win32 API to check captions, ticks, order and submenus,
// then sends mouse presses to see which menu opens and when a chosen entry runs. ReadMenu turns a
// menu handle into Items that the tests compare by position, separators included. Each test calls
// Start before it uses the bar. The fixture's `windows` lists the menus shown and supplies the
// user's choice, which has to be set before the press.
struct Item {
  std::wstring text;  // L"-" for a separator
  bool checked;
  HMENU submenu;
  UINT id;
};

// Reads one level only; a submenu comes back as a handle to be passed in again.
std::vector<Item> ReadMenu(HMENU menu) {
  std::vector<Item> items;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW mii{};
    // The call fails unless the structure states its own size.
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING | MIIM_ID;
    mii.dwTypeData = text;
    // Room for 255 characters and the terminator. The call overwrites this field with the text
    // length, so it must be set afresh for each item.
    mii.cch = 255;
    // TRUE looks the item up by position, which also reaches separators and items that share an
    // identifier.
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii);
    const bool separator = (mii.fType & MFT_SEPARATOR) != 0;
    // The text is copied into the Item here, as the buffer is gone after this round.
    items.push_back({separator ? L"-" : text, (mii.fState & MFS_CHECKED) != 0, mii.hSubMenu, mii.wID});
  }
  return items;
}

TEST_F(BarTest, MainMenuHasEveryEntryInOrderWithItsTicks) {
  Start();
  const auto items = ReadMenu(bar->MenuOf(kPopUpMenu1));
  const std::vector<std::pair<std::wstring, bool>> expected = {
      {L"BGMプレイリスト(&L)", false}, {L"-", false},
      {L"各種設定(&S)", false},        {L"CBC設定(&C)", false},
      {L"-", false},                   {L"モード切替", false},
      {L"常に手前に表示(&F)", true},   {L"貼り付け(&P)", true},
      {L"-", false},                   {L"Velmora のバージョン情報(&V)", false},
      {L"Velmora の終了(&X)", false},
  };
  // Stops the test on a wrong count, so the indexing below cannot run past the end.
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(items[i].text, expected[i].first) << i;
    EXPECT_EQ(items[i].checked, expected[i].second) << i;
    // Separators count as positions: two entries around the first one, CBC and the second one fill
    // 0 to 4, which leaves モード切替, the only submenu, at 5.
    EXPECT_EQ(items[i].submenu != nullptr, i == 5) << i;
  }
  const auto modes = ReadMenu(items[5].submenu);
  ASSERT_EQ(modes.size(), 4u);
  EXPECT_EQ(modes[0].text, L"アイコンモード(&I)");
  EXPECT_EQ(modes[1].text, L"コンパクトモード(&M)");
  EXPECT_EQ(modes[2].text, L"ノーマルモード(&N)");
  EXPECT_EQ(modes[3].text, L"フルモード(&F)");
  // A fresh start is Full mode: only its entry is ticked.
  EXPECT_FALSE(modes[0].checked);
  EXPECT_FALSE(modes[1].checked);
  EXPECT_FALSE(modes[2].checked);
  EXPECT_TRUE(modes[3].checked);
}

TEST_F(BarTest, LauncherMenuShowsTheKeysAndHidesItsLastSeparator) {
  Start();
  const auto items = ReadMenu(bar->MenuOf(kPopUpLanchar));
  // Index 10 is the last of the 11 items, so the menu ends on an entry and not on a separator.
  ASSERT_EQ(items.size(), 11u);
  // The key is part of the item's text, after a tab, where Windows aligns it at the right.
  EXPECT_EQ(items[9].text, L"サスペンド(&P)\tF7");
  EXPECT_EQ(items[10].text, L"スクリーンセイバー起動(&S)\tF5");
  EXPECT_EQ(items[0].text, L"フォルダを開く");
  EXPECT_EQ(ReadMenu(items[0].submenu)[0].text, L"Windows");
}

struct PressCase {
  const char* name;
  ControlId where;
  UINT down, up;
  WPARAM keys;
  int yOffset;  // from the control's centre, to reach a corner of it
  const Menu* opens;  // nullptr: nothing opens
};

// BarTest is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PressOpens : public BarTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressOpens, TheMenuOfItsRow) {
  const PressCase& c = GetParam();
  Start();
  POINT at = Inside(c.where);
  at.y += c.yOffset;
  Mouse(c.down, c.keys, at);
  // The menu opens on the press, before the button comes up.
  if (c.opens) {
    // Checked before the element is read, since indexing an empty list is undefined.
    ASSERT_EQ(windows.shownMenus.size(), 1u);
    EXPECT_EQ(windows.shownMenus[0], bar->MenuOf(*c.opens));
  } else {
    EXPECT_TRUE(windows.shownMenus.empty());
  }
  Mouse(c.up, 0, at);
  // The count is the same as after the press: the release neither opens a menu nor repeats one.
  EXPECT_EQ(windows.shownMenus.size(), c.opens ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, PressOpens,
    ::testing::Values(
        PressCase{"RightOnLogo", ControlId::Pic1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0, &kPopUpMenu1},
        PressCase{"LeftOnLogo", ControlId::Pic1, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0, nullptr},
        PressCase{"RightOnDate", ControlId::DateL, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0, &kPopUpLanchar},
        PressCase{"LeftOnDate", ControlId::DateL, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0, nullptr},
        PressCase{"RightOverMusic", ControlId::DummuLabel1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0,
                  &kPopupPlayer},
        PressCase{"RightOnMusicBottom", ControlId::MusicL, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 5, nullptr},
        PressCase{"LeftOnClip", ControlId::CBC, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0, &kPopupClipCopy},
        PressCase{"RightOnClip", ControlId::CBC, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0, nullptr},
        PressCase{"MiddleOnLogo", ControlId::Pic1, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 0, nullptr},
        PressCase{"RightOnDateBackground", ControlId::BGL1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, -7,
                  nullptr}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(BarTest, AChosenEntryRunsBeforeThePressHandlerReturns) {
  Start();
  // Set before the press, because the menu opens and takes its answer while the press is being
  // handled.
  windows.nextChoice = Form1::MenuId(Command::mnuCompactMode);
  RightPress(Inside(ControlId::Pic1));
  // 137 px is the compact width. Nothing is pumped before this check, so a command posted for
  // later would still show 435.
  EXPECT_EQ(WindowRect().right - WindowRect().left, 137);
  EXPECT_TRUE(bar->Checked(Command::mnuCompactMode));
  EXPECT_FALSE(bar->Checked(Command::mnuFullMode));
}

TEST_F(BarTest, NoChoiceRunsNothing) {
  Start();
  windows.nextChoice = 0;  // Escape or a click elsewhere
  RightPress(Inside(ControlId::Pic1));
  // Still the full width of a fresh start, so no mode command ran.
  EXPECT_EQ(WindowRect().right - WindowRect().left, 435);
  EXPECT_TRUE(IsWindow(bar->hwnd()));
}

}  // namespace
}  // namespace velmora::testing
