/*
 * Runs launcher commands against a host that writes down calls instead of performing them, so the
 * order of side effects and the stop at a failure can be compared as plain strings. The ordering
 * cases use rows built by hand, while the failure texts and the table check also draw on the real
 * command table. Whether start and shell calls succeed is decided by the host's failWith, which
 * must be set before the command runs and stays in force until changed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "bar/menus.h"
#include "launcher/command_table.h"
#include "launcher/run_command.h"

namespace velmora {
namespace {

// Writes down every call in order; start and shell calls fail on request.
class RecordingHost final : public LauncherHost {
 public:
  void SaveWindowState() override { log.push_back("save"); }
  // The show state goes into the entry as a number, so kShowNormal appears as 1 and kShowMinimized
  // as 2 in the expected logs.
  std::optional<std::string> StartProcess(std::string_view line, int show) override {
    log.push_back("start " + std::string(line) + " " + std::to_string(show));
    return failWith;
  }
  std::optional<std::string> CallShell(ShellMethod method) override {
    log.push_back("shell " + std::string(NameOf(method)));
    return failWith;
  }
  void CloseBar() override { log.push_back("close"); }
  void EmptyRecycleBin() override { log.push_back("empty"); }
  void ClearRecentDocuments() override { log.push_back("clear"); }
  void Beep() override { log.push_back("beep"); }
  void ShowFailure(const std::string& text) override {
    log.push_back("failure");
    shown.push_back(text);
  }

  // Empty means start and shell calls succeed; a value is handed back as the system's reason,
  // which should turn up in the shown text.
  std::optional<std::string> failWith;
  std::vector<std::string> log;
  // Kept apart from the log, which notes only "failure", so the ordering cases do not depend on
  // the wording.
  std::vector<std::string> shown;
};

struct RunCase {
  const char* name;
  LauncherCommand row;
  bool fails;
  std::vector<std::string> log;
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class RunsInOrder : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunsInOrder, AndStopsAtAFailure) {
  const RunCase& c = GetParam();
  RecordingHost host;
  if (c.fails) host.failWith = "reason";
  RunLauncherCommand(c.row, host);
  EXPECT_EQ(host.log, c.log);
}

using C = Command;
using M = ShellMethod;
const LauncherCommand kNotepad{C::mnuNotepad, LaunchKind::Start, "Notepad.exe", kShowNormal};
const LauncherCommand kTile{C::mnuWindowUpDown, LaunchKind::Shell, nullptr, 0, M::TileVertically};
const LauncherCommand kLogOff{C::mnuJustLogOff, LaunchKind::OneShot, "rundll32 Shell32.dll,SHExitWindowsEx 0",
                              kShowMinimized};
const LauncherCommand kShutDown{C::mnuShutDown, LaunchKind::ShutDownDialog, nullptr, 0, M::ShutdownWindows};
// This row and the next lead to host calls that return nothing, so they have no failing case
// below.
const LauncherCommand kRubbish{C::mnuRubbish, LaunchKind::EmptyRecycleBin};
const LauncherCommand kRecent{C::mnuDeleteRecent, LaunchKind::ClearRecentDocuments};

INSTANTIATE_TEST_SUITE_P(
    Launcher, RunsInOrder,
    ::testing::Values(
        RunCase{"Start", kNotepad, false, {"start Notepad.exe 1"}},
        RunCase{"StartFails", kNotepad, true, {"start Notepad.exe 1", "failure"}},
        RunCase{"Shell", kTile, false, {"shell TileVertically"}},
        RunCase{"ShellFails", kTile, true, {"shell TileVertically", "failure"}},
        RunCase{"OneShot", kLogOff, false, {"save", "start rundll32 Shell32.dll,SHExitWindowsEx 0 2", "close"}},
        // Nothing is ending: the bar stays, its place already saved.
        RunCase{"OneShotFails", kLogOff, true, {"save", "start rundll32 Shell32.dll,SHExitWindowsEx 0 2", "failure"}},
        RunCase{"ShutDownDialog", kShutDown, false, {"save", "shell ShutdownWindows", "close"}},
        RunCase{"ShutDownDialogFails", kShutDown, true, {"save", "shell ShutdownWindows", "failure"}},
        RunCase{"RecycleBin", kRubbish, false, {"empty"}},
        RunCase{"RecentDocuments", kRecent, false, {"clear", "beep"}}),
    [](const ::testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

TEST(LauncherFailure, NamesTheCommandAndTheSystemsReason) {
  RecordingHost host;
  host.failWith = "ファイルが見つかりません。 (0x80070002)";
  RunLauncherCommand({C::mnuScanDisk, LaunchKind::Start, "Scandskw.exe", kShowNormal}, host);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0], "次のコマンドを実行できませんでした。\n\nScandskw.exe\n\nファイルが見つかりません。 (0x80070002)");
  host.failWith = "未実装です。 (0x80004001)";
  RunLauncherCommand(kTile, host);
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[1], "「上下に並べて表示」を実行できませんでした。\n\n未実装です。 (0x80004001)");
}

// A shell row has no command line to show, so the text quotes the menu item's label instead.
TEST(LauncherFailure, OfAShellCallNamesTheMenuItemChosen) {
  RecordingHost host;
  host.failWith = "未実装です。 (0x80004001)";
  for (const auto& [item, name] : {std::pair{C::mnuFileRun, "ファイル名を指定して実行"},
                                   std::pair{C::mnuSuspend, "サスペンド"},
                                   std::pair{C::mnuShutDown, "Windows の終了"}}) {
    const LauncherCommand* row = nullptr;
    for (const LauncherCommand& r : LauncherCommands())
      if (r.command == item) row = &r;
    // Stops the test here if the table lacks the item, as the row is dereferenced next.
    ASSERT_NE(row, nullptr);
    RunLauncherCommand(*row, host);
    // The host is shared by the whole loop and its texts pile up, so the newest one is the one to
    // compare.
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back(), "「" + std::string(name) + "」を実行できませんでした。\n\n未実装です。 (0x80004001)");
  }
}

// Walks the menu tree depth first. An entry without a command adds nothing itself, but its
// children are still visited; a command found in two places counts once.
void CommandsOf(std::span<const MenuEntry> entries, std::set<Command>& out) {
  for (const MenuEntry& e : entries) {
    if (e.command) out.insert(*e.command);
    CommandsOf(e.children, out);
  }
}

TEST(LauncherTable, HasOneRowForEveryItemOfTheMenuButTheBarsOwnScreenSaver) {
  std::set<Command> inMenu;
  CommandsOf(kPopUpLanchar.entries, inMenu);
  // The table has no row for this item, so leaving it in would make the final comparison fail.
  inMenu.erase(C::mnuScreanSaver);
  std::set<Command> seen;
  for (const LauncherCommand& row : LauncherCommands()) {
    EXPECT_TRUE(seen.insert(row.command).second) << NameOf(row.command) << " twice: one handler would hide the other";
    const bool starts = row.kind == LaunchKind::Start || row.kind == LaunchKind::OneShot;
    // A command line must be present exactly for the two kinds that start a process, and null for
    // the others.
    EXPECT_EQ(row.commandLine != nullptr, starts) << NameOf(row.command);
    if (starts) {
      EXPECT_TRUE(row.showState == kShowNormal || row.showState == kShowMinimized) << NameOf(row.command);
    }
  }
  // Equality checks both directions: a menu item without a row fails, and so does a row that no
  // menu item reaches.
  EXPECT_EQ(seen, inMenu);
}

}  // namespace
}  // namespace velmora
