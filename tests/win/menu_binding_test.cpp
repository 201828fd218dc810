// Every entry of the bar's four pop-up menus runs its own command: each is
// found by its caption in the menu the bar really shows, chosen there, and
// the command that runs is recorded.
#include <cstring>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "bar/menus.h"
#include "pump.h"

namespace velmora::testing {
namespace {

using C = Command;

// How the user opens each menu on the bar.
struct Opener {
  // Matched by address with Binding::menu, so both tables must point at the same menu objects.
  const Menu* menu;
  ControlId where;
  UINT down, up;
  // Button flags sent with the press. The release is sent with 0, as the button is no longer held
  // by then.
  WPARAM keys;
};

// The test walks these rows and picks the bindings of each menu, so a menu without a row here is
// not tested, even if kBindings lists its entries.
const Opener kOpeners[] = {
    {&kPopUpMenu1, ControlId::Pic1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
    {&kPopUpLanchar, ControlId::DateL, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
    {&kPopupClipCopy, ControlId::CBC, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
    {&kPopupPlayer, ControlId::DummuLabel1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
};

// An entry is named by captions, not positions: {L"モード切替", L"アイコンモード(&I)"} means the submenu
// first, then the entry inside it. The & marks belong to the caption, but a shortcut after a tab
// does not.
struct Binding {
  const Menu* menu;
  std::vector<std::wstring> path;  // captions from the top level down
  Command command;
};

// In the order the entries show, top to bottom, submenus in place.
const std::vector<Binding> kBindings = {
    {&kPopUpMenu1, {L"BGMプレイリスト(&L)"}, C::mnuShowPlaylist},
    {&kPopUpMenu1, {L"各種設定(&S)"}, C::mnuShowSetting},
    {&kPopUpMenu1, {L"CBC設定(&C)"}, C::mnuCBCsetting},
    {&kPopUpMenu1, {L"モード切替", L"アイコンモード(&I)"}, C::mnuIconMode},
    {&kPopUpMenu1, {L"モード切替", L"コンパクトモード(&M)"}, C::mnuCompactMode},
    {&kPopUpMenu1, {L"モード切替", L"ノーマルモード(&N)"}, C::mnuNormalMode},
    {&kPopUpMenu1, {L"モード切替", L"フルモード(&F)"}, C::mnuFullMode},
    {&kPopUpMenu1, {L"常に手前に表示(&F)"}, C::mnuShowFront},
    {&kPopUpMenu1, {L"貼り付け(&P)"}, C::mnuStick},
    {&kPopUpMenu1, {L"Velmora のバージョン情報(&V)"}, C::mnuVersion},
    {&kPopUpMenu1, {L"Velmora の終了(&X)"}, C::mnuExit},

    {&kPopUpLanchar, {L"フォルダを開く", L"Windows"}, C::mnuWinF},
    {&kPopUpLanchar, {L"スタートメニュー", L"ファイルやフォルダの検索(&F)"}, C::mnuSearchFileAndFolda},
    {&kPopUpLanchar, {L"スタートメニュー", L"ほかのコンピューターの検索(&C)"}, C::mnuSearchOtherComputer},
    {&kPopUpLanchar, {L"スタートメニュー", L"ファイル名を指定して実行(&R)"}, C::mnuFileRun},
    {&kPopUpLanchar, {L"スタートメニュー", L"ヘルプ(&H)"}, C::mnuHelpOfWindows},
    {&kPopUpLanchar, {L"スタートメニュー", L"Windows の終了(&U)"}, C::mnuShutDown},
    {&kPopUpLanchar, {L"システムプロパティ", L"ウインドウズのプロパティ(&W)"}, C::mnuWinP},
    {&kPopUpLanchar, {L"システムプロパティ", L"タスクバーのプロパティ(&T)"}, C::mnuPropertyOfTaskBar},
    {&kPopUpLanchar, {L"システムプロパティ", L"日時と時刻のプロパティ(&N)"}, C::mnuPropertyOfTimeAndDate},
    {&kPopUpLanchar, {L"システムプロパティ", L"画面のプロパティ(&D)"}, C::mnuDisplayP},
    {&kPopUpLanchar, {L"システムプロパティ", L"アプリケーションの追加と削除(&A)"}, C::mnuAppP},
    {&kPopUpLanchar, {L"システムプロパティ", L"インターネットエクスプローラのプロパティ(&E)"}, C::mnuInternetP},
    {&kPopUpLanchar, {L"Windowsアプリケーション", L"エクスプローラ(&E)"}, C::mnuExp},
    {&kPopUpLanchar, {L"Windowsアプリケーション", L"スキャンディスク(&S)"}, C::mnuScanDisk},
    {&kPopUpLanchar, {L"Windowsアプリケーション", L"デフラグ(&D)"}, C::mnuDeflag},
    {&kPopUpLanchar, {L"Windowsアプリケーション", L"レジストリエディタ(&R)"}, C::mnuReg},
    {&kPopUpLanchar, {L"Windowsアプリケーション", L"ペイント(&P)"}, C::mnuPaint},
    {&kPopUpLanchar, {L"Windowsアプリケーション", L"メモ帳(&N)"}, C::mnuNotepad},
    {&kPopUpLanchar, {L"Windowsアプリケーション", L"電卓(&C)"}, C::mnuCalculator},
    {&kPopUpLanchar, {L"便利機能", L"ごみ箱を空にする(&R)"}, C::mnuRubbish},
    {&kPopUpLanchar, {L"便利機能", L"最近使ったファイルのクリア(&C)"}, C::mnuDeleteRecent},
    {&kPopUpLanchar, {L"一発機能", L"一発で高速再起動(&K)"}, C::mnuJustFastRestart},
    {&kPopUpLanchar, {L"一発機能", L"一発で再起動(&R)"}, C::mnuJustRestart},
    {&kPopUpLanchar, {L"一発機能", L"一発でログオフ(&L)"}, C::mnuJustLogOff},
    {&kPopUpLanchar, {L"一発機能", L"一発でシャットダウン(&S)"}, C::mnuJustShutDown},
    {&kPopUpLanchar, {L"ウインドウ操作", L"重ねて表示(&S)"}, C::mnuWindowCascade},
    {&kPopUpLanchar, {L"ウインドウ操作", L"上下に並べて表示(&H)"}, C::mnuWindowUpDown},
    {&kPopUpLanchar, {L"ウインドウ操作", L"左右に並べて表示(&E)"}, C::mnuWindowRightLeft},
    {&kPopUpLanchar, {L"ウインドウ操作", L"全ウインドウ最小化(&M)"}, C::mnuAllWindowMinimize},
    {&kPopUpLanchar, {L"ウインドウ操作", L"元に戻す-すべて最小化(&U)"}, C::mnuWindowUndo},
    {&kPopUpLanchar, {L"サスペンド(&P)"}, C::mnuSuspend},
    {&kPopUpLanchar, {L"スクリーンセイバー起動(&S)"}, C::mnuScreanSaver},

    {&kPopupClipCopy, {L"設定(&S)"}, C::mnuCBCsetting2},
    {&kPopupClipCopy, {L"メールアドレス", L"1"}, C::mnuCCMA1},
    {&kPopupClipCopy, {L"メールアドレス", L"2"}, C::mnuCCMA2},
    {&kPopupClipCopy, {L"ホームページアドレス", L"ホームページアドレス"}, C::mnuCCHP},
    {&kPopupClipCopy, {L"その他", L"Other1"}, C::mnuCCother1},
    {&kPopupClipCopy, {L"その他", L"Other2"}, C::mnuCCother2},
    {&kPopupClipCopy, {L"その他", L"Other3"}, C::mnuCCother3},
    {&kPopupClipCopy, {L"その他", L"Other4"}, C::mnuCCother4},

    {&kPopupPlayer, {L"BGMプレイリスト(&B)"}, C::mnuShowBGMPL},
    {&kPopupPlayer, {L"演奏(&P)"}, C::mnuPlay},
    {&kPopupPlayer, {L"一時停止(&A)"}, C::mnuPause},
    {&kPopupPlayer, {L"停止(&S)"}, C::mnuStop},
};

// An item's text without the shortcut shown after a tab.
std::wstring CaptionAt(HMENU menu, int pos) {
  // Zeroed, so the text is empty when the call copies nothing. The count of 255 characters leaves
  // one for the terminator.
  wchar_t text[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(pos), text, 255, MF_BYPOSITION);
  std::wstring caption(text);
  // "サスペンド(&P)\tF7" becomes "サスペンド(&P)", so the table need not know the keys.
  if (const size_t tab = caption.find(L'\t'); tab != std::wstring::npos) caption.resize(tab);
  return caption;
}

// The identifier of the entry at the end of `path`, 0 if there is none.
UINT FindEntry(HMENU menu, const std::vector<std::wstring>& path) {
  // Goes down one submenu per caption. For a path of two, level 0 must find a submenu and level 1
  // an entry that has none.
  for (size_t level = 0; level < path.size(); ++level) {
    HMENU next = nullptr;
    UINT id = 0;
    // Stops at the first match of the right kind. An item with the right caption but the wrong
    // kind, such as a plain entry where a submenu is needed, sets neither variable and the search
    // goes on.
    for (int i = 0; i < GetMenuItemCount(menu) && !next && !id; ++i) {
      if (CaptionAt(menu, i) != path[level]) continue;
      HMENU sub = GetSubMenu(menu, i);
      if (level + 1 < path.size()) next = sub;
      else if (!sub) id = GetMenuItemID(menu, i);
    }
    if (id) return id;
    if (!next) return 0;
    menu = next;
  }
  // Reached only with an empty path, since the last level returns either the identifier or 0.
  return 0;
}

// Every entry that runs something, in the order shown, submenus in place.
void CollectEntries(HMENU menu, std::vector<UINT>& ids) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    // Submenus must be tested first: for them GetMenuState puts the item count in the high byte,
    // and a submenu of 8 items gives 0x800, the same bit as MF_SEPARATOR.
    if (HMENU sub = GetSubMenu(menu, i)) CollectEntries(sub, ids);
    else if (!(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)) ids.push_back(GetMenuItemID(menu, i));
  }
}

class MenuBindingTest : public BarTest {
 protected:
  // Needs the bar, so it comes after Start. It puts a recorder on each command whose name begins
  // with "mnu", so that choosing an entry leaves its command in `ran`.
  void RecordEveryEntryCommand() {
    // Relies on the Command values running from 0 to kCommandCount - 1 without gaps.
    for (int i = 0; i < kCommandCount; ++i) {
      const auto c = static_cast<Command>(i);
      // `c` is captured by value, because each handler has to keep its own command after the loop
      // has moved on.
      if (std::strncmp(NameOf(c), "mnu", 3) == 0) bar->SetHandler(c, [this, c] { ran.push_back(c); });
    }
  }
  // A list and not a single value, so a choice that runs two commands, or one command twice, is
  // noticed.
  std::vector<Command> ran;
};

TEST_F(MenuBindingTest, EveryEntryOfEveryMenuRunsItsOwnCommand) {
  Start();
  RecordEveryEntryCommand();
  for (const Opener& opener : kOpeners) {
    SCOPED_TRACE(opener.menu->name);
    HMENU menu = bar->MenuOf(*opener.menu);
    std::vector<UINT> listed;
    for (const Binding& b : kBindings) {
      if (b.menu != opener.menu) continue;
      SCOPED_TRACE(NameOf(b.command));
      const UINT id = FindEntry(menu, b.path);
      // An identifier of 0 would mean "no choice" to the press below, so the test stops here if
      // the caption is not found.
      ASSERT_NE(id, 0u);
      listed.push_back(id);
      // Chosen in the menu the press opens.
      windows.nextChoice = id;
      windows.shownMenus.clear();
      ran.clear();
      const POINT at = Inside(opener.where);
      Mouse(opener.down, opener.keys, at);
      Mouse(opener.up, 0, at);
      // Exactly one menu, and the very handle the entry was looked up in; otherwise the identifier
      // could belong to another menu.
      ASSERT_EQ(windows.shownMenus, std::vector<HMENU>{menu});
      EXPECT_EQ(ran, std::vector<Command>{b.command});
      // The same entry as a command message from another program: nothing.
      ran.clear();
      // A high word of 0 is what a real menu choice carries, so these messages look just like one.
      // One goes straight to the window procedure, the other through the queue.
      SendMessageW(bar->hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
      PostMessageW(bar->hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
      // The posted message is only handled once the queue is pumped; without this the check below
      // would pass too early.
      PumpUntil([] { return false; }, 30);
      EXPECT_TRUE(ran.empty());
    }
    // The table holds every entry of the menu, in the order the menu shows them.
    std::vector<UINT> shown;
    CollectEntries(menu, shown);
    // An entry added to a menu without a row in kBindings makes `shown` longer than `listed`, and
    // a row in the wrong place changes the order. Either fails here, so the table must follow the
    // menus.
    EXPECT_EQ(shown, listed);
  }
}

}  // namespace
}  // namespace velmora::testing
