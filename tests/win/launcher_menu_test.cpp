// Every item of the date label's menu, chosen through the bar's own menu
// handling, against the recording fakes: what it starts or calls, exactly.
#include <ostream>
#include <string>
#include <vector>

#include "launcher_fixture.h"

namespace velmora::testing {
namespace {

using M = ShellMethod;

// Decides what record a row expects and whether the bar closes: OneShot and ShutDownDialog end it,
// the others leave it open.
enum class Kind { Start, Shell, OneShot, ShutDownDialog, RecycleBin, RecentDocuments, ScreenSaver };

// One row of the table. line and show count only for Start and OneShot, and method only for Shell;
// elsewhere the defaults stand and are not read.
struct ItemCase {
  const char* name;
  const wchar_t* submenu;  // nullptr: the top level
  const wchar_t* caption;
  Kind kind;
  const wchar_t* line = nullptr;
  int show = 0;
  M method = M::FindFiles;
  // GoogleTest finds this by name and prints the row's name in a failure instead of its raw bytes.
  friend void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }
};

ItemCase Start(const char* n, const wchar_t* sub, const wchar_t* cap, const wchar_t* line, int show) {
  return {n, sub, cap, Kind::Start, line, show};
}
ItemCase Shell(const char* n, const wchar_t* sub, const wchar_t* cap, M method) {
  return {n, sub, cap, Kind::Shell, nullptr, 0, method};
}
// The submenu and the minimized show state are the same for these rows, so they are filled in
// here.
ItemCase OneShot(const char* n, const wchar_t* cap, const wchar_t* line) {
  return {n, L"一発機能", cap, Kind::OneShot, line, SW_SHOWMINIMIZED};
}
// For kinds whose expected record is fixed and needs nothing from the row.
ItemCase Other(const char* n, const wchar_t* sub, const wchar_t* cap, Kind kind) { return {n, sub, cap, kind}; }

// Everything the fakes saw, in one list.
std::vector<std::wstring> Recorded(const FakeShell& shell, const FakeWindowManager& windows,
                                   const FakeFeedback& feedback, HWND bar) {
  // Grouped by kind of action, not by time: "clear recent" stands before "beep" whichever ran
  // first. Expected must list its entries in this same order.
  std::vector<std::wstring> log;
  for (const auto& [line, show] : shell.started) log.push_back(L"start [" + line + L"] " + std::to_wstring(show));
  for (M m : shell.calls) log.push_back(L"shell " + Wide(NameOf(m)));
  // The fake keeps the owner of the last call only, so with several emptyings each entry would
  // name that one.
  for (int i = 0; i < shell.recycleBinEmptied; ++i)
    log.push_back(shell.recycleBinOwner == bar ? L"empty bin, bar's window" : L"empty bin, other window");
  for (int i = 0; i < shell.recentCleared; ++i) log.push_back(L"clear recent");
  for (int i = 0; i < feedback.beeps; ++i) log.push_back(L"beep");
  for (int i = 0; i < windows.screenSaves; ++i) log.push_back(L"screen saver");
  // No row expects a message, so an error box shown by a command makes its row fail.
  for (const auto& m : feedback.messages) log.push_back(L"message " + m.text);
  return log;
}

// The complete record for a row. The lists are compared whole, so an extra action or one done
// twice fails just like a missing one.
std::vector<std::wstring> Expected(const ItemCase& c) {
  switch (c.kind) {
    case Kind::Start: case Kind::OneShot:
      return {L"start [" + std::wstring(c.line) + L"] " + std::to_wstring(c.show)};
    case Kind::Shell: return {L"shell " + Wide(NameOf(c.method))};
    // Also a shell call, but a kind of its own because the bar closes after it.
    case Kind::ShutDownDialog: return {L"shell ShutdownWindows"};
    case Kind::RecycleBin: return {L"empty bin, bar's window"};
    case Kind::RecentDocuments: return {L"clear recent", L"beep"};
    case Kind::ScreenSaver: return {L"screen saver"};
  }
  // Reached by none of the kinds above; it gives the function a value on every path.
  return {};
}

// Joins the launcher fixture with the table's parameter, so each row runs on a bar and fakes of
// its own.
class LauncherItem : public LauncherTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(LauncherItem, DoesWhatItsRowSays) {
  const ItemCase& c = GetParam();
  StartWithLauncher();
  // Taken before the choice, since some items close the bar and the recycle bin record is compared
  // with this window.
  const HWND hwnd = bar->hwnd();
  // Looks the item up by its captions in the real menu, scripts its identifier as the answer and
  // right-presses the label. A caption not found ends only Choose, not this test; the empty record
  // then fails the comparison below too.
  Choose(c.submenu, c.caption);
  EXPECT_EQ(Recorded(shell, windows, feedback, hwnd), Expected(c));
  const bool ends = c.kind == Kind::OneShot || c.kind == Kind::ShutDownDialog;
  EXPECT_EQ(bar->IsOpen(), !ends);
  // Only the commands that close the bar save its place.
  EXPECT_EQ(GetFileAttributesW(PathOf(L"Load.stg").c_str()) != INVALID_FILE_ATTRIBUTES, ends);
}

constexpr int kNormal = SW_SHOWNORMAL, kMin = SW_SHOWMINIMIZED;

// Captions must match the menu exactly, the & marks included; only shortcut text behind a tab is
// ignored. The JustRestart row, for example, expects the single entry "start [rundll32
// Shell32.dll,SHExitWindowsEx 2] 2", where the last 2 is SW_SHOWMINIMIZED. Nothing is really
// started, as the fake shell only records the line. The first field becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherItem,
    ::testing::Values(
        Start("WinF", L"フォルダを開く", L"Windows", LR"(C:\WINDOWS\EXPLORER.EXE ,C:\Windows)", kNormal),
        Shell("SearchFileAndFolda", L"スタートメニュー", L"ファイルやフォルダの検索(&F)", M::FindFiles),
        Shell("SearchOtherComputer", L"スタートメニュー", L"ほかのコンピューターの検索(&C)", M::FindComputer),
        Shell("FileRun", L"スタートメニュー", L"ファイル名を指定して実行(&R)", M::FileRun),
        Shell("HelpOfWindows", L"スタートメニュー", L"ヘルプ(&H)", M::Help),
        Other("ShutDown", L"スタートメニュー", L"Windows の終了(&U)", Kind::ShutDownDialog),
        Start("WinP", L"システムプロパティ", L"ウインドウズのプロパティ(&W)", L"control sysdm.cpl", kMin),
        Shell("PropertyOfTaskBar", L"システムプロパティ", L"タスクバーのプロパティ(&T)", M::TrayProperties),
        Shell("PropertyOfTimeAndDate", L"システムプロパティ", L"日時と時刻のプロパティ(&N)", M::SetTime),
        Start("DisplayP", L"システムプロパティ", L"画面のプロパティ(&D)", L"control desk.cpl", kMin),
        Start("AppP", L"システムプロパティ", L"アプリケーションの追加と削除(&A)", L"control appwiz.cpl", kMin),
        Start("InternetP", L"システムプロパティ", L"インターネットエクスプローラのプロパティ(&E)",
              L"control inetcpl.cpl", kMin),
        Start("Exp", L"Windowsアプリケーション", L"エクスプローラ(&E)", L"Explorer.exe", kNormal),
        Start("ScanDisk", L"Windowsアプリケーション", L"スキャンディスク(&S)", L"Scandskw.exe", kNormal),
        Start("Deflag", L"Windowsアプリケーション", L"デフラグ(&D)", L"Defrag.exe", kNormal),
        Start("Reg", L"Windowsアプリケーション", L"レジストリエディタ(&R)", L"Regedit.exe", kNormal),
        Start("Paint", L"Windowsアプリケーション", L"ペイント(&P)", L"Pbrush.exe", kNormal),
        Start("Notepad", L"Windowsアプリケーション", L"メモ帳(&N)", L"Notepad.exe", kNormal),
        Start("Calculator", L"Windowsアプリケーション", L"電卓(&C)", L"Calc.exe", kNormal),
        Other("Rubbish", L"便利機能", L"ごみ箱を空にする(&R)", Kind::RecycleBin),
        Other("DeleteRecent", L"便利機能", L"最近使ったファイルのクリア(&C)", Kind::RecentDocuments),
        OneShot("JustFastRestart", L"一発で高速再起動(&K)", L"rundll user.exe,ExitWindowsExec"),
        OneShot("JustRestart", L"一発で再起動(&R)", L"rundll32 Shell32.dll,SHExitWindowsEx 2"),
        OneShot("JustLogOff", L"一発でログオフ(&L)", L"rundll32 Shell32.dll,SHExitWindowsEx 0"),
        OneShot("JustShutDown", L"一発でシャットダウン(&S)", L"rundll32 Shell32.dll,SHExitWindowsEx 1"),
        Shell("WindowCascade", L"ウインドウ操作", L"重ねて表示(&S)", M::CascadeWindows),
        Shell("WindowUpDown", L"ウインドウ操作", L"上下に並べて表示(&H)", M::TileVertically),
        Shell("WindowRightLeft", L"ウインドウ操作", L"左右に並べて表示(&E)", M::TileHorizontally),
        Shell("AllWindowMinimize", L"ウインドウ操作", L"全ウインドウ最小化(&M)", M::MinimizeAll),
        Shell("WindowUndo", L"ウインドウ操作", L"元に戻す-すべて最小化(&U)", M::UndoMinimizeALL),
        Shell("Suspend", nullptr, L"サスペンド(&P)", M::Suspend),
        Other("ScreanSaver", nullptr, L"スクリーンセイバー起動(&S)", Kind::ScreenSaver)),
    [](const ::testing::TestParamInfo<ItemCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora::testing
