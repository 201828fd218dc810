/*
 * Builds the constant table that ties each launcher command to the way it runs. Small constexpr
 * helpers fill the rows, one helper per shape of row, so that a row names only the values its kind
 * needs. The launcher walks the table to set and clear its handlers, and RunLauncherCommand picks
 * the action from a row's kind.
 */
#include "launcher/command_table.h"

namespace velmora {

namespace {

using M = ShellMethod;

// `method` keeps its default here; RunLauncherCommand does not read it for this kind.
constexpr LauncherCommand Start(Command c, const char* line, int show) { return {c, LaunchKind::Start, line, show}; }
// The command line is null, which is fine only while the kind is one that never reads it: the
// Start and OneShot paths turn it into a string_view, and that needs a real string.
constexpr LauncherCommand Shell(Command c, M method) { return {c, LaunchKind::Shell, nullptr, 0, method}; }
constexpr LauncherCommand OneShot(Command c, const char* line) { return {c, LaunchKind::OneShot, line, kShowMinimized}; }
// Rows whose kind alone says what runs: the shut-down dialog, the two clean-ups.
constexpr LauncherCommand Special(Command c, LaunchKind kind, M method = M::FindFiles) { return {c, kind, nullptr, 0, method}; }

// Handlers are set by command, so a row's place does not affect what it runs. A new row needs a
// kind that RunLauncherCommand has a case for, as its switch has no default and would do nothing.
constexpr LauncherCommand kCommands[] = {
    Start(Command::mnuWinF, R"(C:\WINDOWS\EXPLORER.EXE ,C:\Windows)", kShowNormal),
    Shell(Command::mnuSearchFileAndFolda, M::FindFiles),
    Shell(Command::mnuSearchOtherComputer, M::FindComputer),
    Shell(Command::mnuFileRun, M::FileRun),
    Shell(Command::mnuHelpOfWindows, M::Help),
    Special(Command::mnuShutDown, LaunchKind::ShutDownDialog, M::ShutdownWindows),
    Start(Command::mnuWinP, "control sysdm.cpl", kShowMinimized),
    Shell(Command::mnuPropertyOfTaskBar, M::TrayProperties),
    Shell(Command::mnuPropertyOfTimeAndDate, M::SetTime),
    Start(Command::mnuDisplayP, "control desk.cpl", kShowMinimized),
    Start(Command::mnuAppP, "control appwiz.cpl", kShowMinimized),
    Start(Command::mnuInternetP, "control inetcpl.cpl", kShowMinimized),
    Start(Command::mnuExp, "Explorer.exe", kShowNormal),
    Start(Command::mnuScanDisk, "Scandskw.exe", kShowNormal),
    Start(Command::mnuDeflag, "Defrag.exe", kShowNormal),
    Start(Command::mnuReg, "Regedit.exe", kShowNormal),
    Start(Command::mnuPaint, "Pbrush.exe", kShowNormal),
    Start(Command::mnuNotepad, "Notepad.exe", kShowNormal),
    Start(Command::mnuCalculator, "Calc.exe", kShowNormal),
    Special(Command::mnuRubbish, LaunchKind::EmptyRecycleBin),
    Special(Command::mnuDeleteRecent, LaunchKind::ClearRecentDocuments),
    OneShot(Command::mnuJustFastRestart, "rundll user.exe,ExitWindowsExec"),
    OneShot(Command::mnuJustRestart, "rundll32 Shell32.dll,SHExitWindowsEx 2"),
    OneShot(Command::mnuJustLogOff, "rundll32 Shell32.dll,SHExitWindowsEx 0"),
    OneShot(Command::mnuJustShutDown, "rundll32 Shell32.dll,SHExitWindowsEx 1"),
    Shell(Command::mnuWindowCascade, M::CascadeWindows),
    Shell(Command::mnuWindowUpDown, M::TileVertically),
    Shell(Command::mnuWindowRightLeft, M::TileHorizontally),
    Shell(Command::mnuAllWindowMinimize, M::MinimizeAll),
    Shell(Command::mnuWindowUndo, M::UndoMinimizeALL),
    Shell(Command::mnuSuspend, M::Suspend),
};

}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run of the
// program.
std::span<const LauncherCommand> LauncherCommands() { return kCommands; }

}  // namespace velmora
