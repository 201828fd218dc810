#pragma once
// Methods of the shell automation object that take no arguments. No Windows
// header: the launcher's command table names them in portable code.
#include <string_view>

namespace velmora {

enum class ShellMethod {
  FindFiles, FindComputer, FileRun, Help, ShutdownWindows, TrayProperties, SetTime,
  CascadeWindows, TileVertically, TileHorizontally, MinimizeAll, UndoMinimizeALL, Suspend,
};

// The method's name as the shell object spells it.
constexpr std::string_view NameOf(ShellMethod method) {
  switch (method) {
    case ShellMethod::FindFiles: return "FindFiles";
    case ShellMethod::FindComputer: return "FindComputer";
    case ShellMethod::FileRun: return "FileRun";
    case ShellMethod::Help: return "Help";
    case ShellMethod::ShutdownWindows: return "ShutdownWindows";
    case ShellMethod::TrayProperties: return "TrayProperties";
    case ShellMethod::SetTime: return "SetTime";
    case ShellMethod::CascadeWindows: return "CascadeWindows";
    case ShellMethod::TileVertically: return "TileVertically";
    case ShellMethod::TileHorizontally: return "TileHorizontally";
    case ShellMethod::MinimizeAll: return "MinimizeAll";
    case ShellMethod::UndoMinimizeALL: return "UndoMinimizeALL";
    case ShellMethod::Suspend: return "Suspend";
  }
  return "?";
}

}  // namespace velmora
