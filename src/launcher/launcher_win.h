#pragma once
// The launcher on the bar: every action of the date label's menu but the
// screen saver, which stays the bar's own.
#include <string>

#include "bar/form1_win.h"
#include "launcher/run_command.h"

namespace velmora {

class Launcher final : private LauncherHost {
 public:
  Launcher(Form1& bar, Services& services);
  ~Launcher() override;
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

 private:
  void SaveWindowState() override;
  std::optional<std::string> StartProcess(std::string_view commandLine, int showState) override;
  std::optional<std::string> CallShell(ShellMethod method) override;
  void CloseBar() override;
  void EmptyRecycleBin() override;
  void ClearRecentDocuments() override;
  void Beep() override;
  void ShowFailure(const std::string& text) override;

  Form1& bar_;
  Services& services_;
};

}  // namespace velmora
