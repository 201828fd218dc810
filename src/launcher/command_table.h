#pragma once
// The launcher's fixed commands as data: one row per menu item with an action.
#include <span>

#include "bar/commands.h"
#include "platform/shell_method.h"

namespace velmora {

// Show states of a started program's first window (the system's SW_ values).
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;

enum class LaunchKind {
  Start,                 // a command line with a show state
  Shell,                 // one method of a new shell object
  OneShot,               // save the place, start the line minimised, close the bar
  ShutDownDialog,        // save the place, shell ShutdownWindows, close the bar
  EmptyRecycleBin,
  ClearRecentDocuments,  // then one beep
};

struct LauncherCommand {
  Command command;
  LaunchKind kind;
  const char* commandLine = nullptr;  // Start and OneShot: exactly as the system gets it
  int showState = 0;
  ShellMethod method = ShellMethod::FindFiles;  // Shell and ShutDownDialog
};

// In menu order. The screen saver is the bar's own: its message goes to the
// bar's window procedure whichever input asks for it.
std::span<const LauncherCommand> LauncherCommands();

}  // namespace velmora
