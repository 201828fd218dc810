#pragma once
// Runs one launcher command against the bar and the system.
#include <optional>
#include <string>
#include <string_view>

#include "launcher/command_table.h"

namespace velmora {

// What the commands need; the Win32 side passes the bar and the real services.
class LauncherHost {
 public:
  virtual ~LauncherHost() = default;
  virtual void SaveWindowState() = 0;
  // Each returns nothing on success, else the system's reason in words (UTF-8).
  virtual std::optional<std::string> StartProcess(std::string_view commandLine, int showState) = 0;
  virtual std::optional<std::string> CallShell(ShellMethod method) = 0;
  virtual void CloseBar() = 0;
  virtual void EmptyRecycleBin() = 0;
  virtual void ClearRecentDocuments() = 0;
  virtual void Beep() = 0;
  // One message box with an OK button, titled with the program's name.
  virtual void ShowFailure(const std::string& text) = 0;
};

void RunLauncherCommand(const LauncherCommand& row, LauncherHost& host);

// The message of a command that did not start, or of a menu item whose
// shell call failed, with the system's reason.
std::string StartFailureText(std::string_view commandLine, std::string_view reason);
std::string ShellFailureText(Command item, std::string_view reason);
// The launcher menu item's caption without its access key.
std::string ItemNameOf(Command command);

}  // namespace velmora
