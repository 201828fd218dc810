#include "launcher/command_table.h"

namespace velmora {

namespace {

using C = Command;
using M = ShellMethod;

constexpr LauncherCommand Start(C c, const char* line, int show) { return {c, LaunchKind::Start, line, show}; }
constexpr LauncherCommand Shell(C c, M method) { return {c, LaunchKind::Shell, nullptr, 0, method}; }
constexpr LauncherCommand OneShot(C c, const char* line) { return {c, LaunchKind::OneShot, line, kShowMinimized}; }
constexpr LauncherCommand Kind(C c, LaunchKind kind, M method = M::FindFiles) { return {c, kind, nullptr, 0, method}; }

constexpr LauncherCommand kCommands[] = {
    Start(C::mnuWinF, R"(C:\WINDOWS\EXPLORER.EXE ,C:\Windows)", kShowNormal),
    Shell(C::mnuSearchFileAndFolda, M::FindFiles),
    Shell(C::mnuSearchOtherComputer, M::FindComputer),
    Shell(C::mnuFileRun, M::FileRun),
    Shell(C::mnuHelpOfWindows, M::Help),
    Kind(C::mnuShutDown, LaunchKind::ShutDownDialog, M::ShutdownWindows),
    Start(C::mnuWinP, "control sysdm.cpl", kShowMinimized),
    Shell(C::mnuPropertyOfTaskBar, M::TrayProperties),
    Shell(C::mnuPropertyOfTimeAndDate, M::SetTime),
    Start(C::mnuDisplayP, "control desk.cpl", kShowMinimized),
    Start(C::mnuAppP, "control appwiz.cpl", kShowMinimized),
    Start(C::mnuInternetP, "control inetcpl.cpl", kShowMinimized),
    Start(C::mnuExp, "Explorer.exe", kShowNormal),
    Start(C::mnuScanDisk, "Scandskw.exe", kShowNormal),
    Start(C::mnuDeflag, "Defrag.exe", kShowNormal),
    Start(C::mnuReg, "Regedit.exe", kShowNormal),
    Start(C::mnuPaint, "Pbrush.exe", kShowNormal),
    Start(C::mnuNotepad, "Notepad.exe", kShowNormal),
    Start(C::mnuCalculator, "Calc.exe", kShowNormal),
    Kind(C::mnuRubbish, LaunchKind::EmptyRecycleBin),
    Kind(C::mnuDeleteRecent, LaunchKind::ClearRecentDocuments),
    OneShot(C::mnuJustFastRestart, "rundll user.exe,ExitWindowsExec"),
    OneShot(C::mnuJustRestart, "rundll32 Shell32.dll,SHExitWindowsEx 2"),
    OneShot(C::mnuJustLogOff, "rundll32 Shell32.dll,SHExitWindowsEx 0"),
    OneShot(C::mnuJustShutDown, "rundll32 Shell32.dll,SHExitWindowsEx 1"),
    Shell(C::mnuWindowCascade, M::CascadeWindows),
    Shell(C::mnuWindowUpDown, M::TileVertically),
    Shell(C::mnuWindowRightLeft, M::TileHorizontally),
    Shell(C::mnuAllWindowMinimize, M::MinimizeAll),
    Shell(C::mnuWindowUndo, M::UndoMinimizeALL),
    Shell(C::mnuSuspend, M::Suspend),
};

}  // namespace

std::span<const LauncherCommand> LauncherCommands() { return kCommands; }

}  // namespace velmora
