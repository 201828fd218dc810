#pragma once
// Settings and startup on the bar: the settings dialog (mnuShowSetting), the
// version dialog (mnuVersion) and the clean-ups of the bar's start.
#include <windows.h>

#include <memory>

#include "bar/form1_win.h"
#include "platform/startup_shortcut_win.h"
#include "settings/frm_version_win.h"
#include "settings/setting_win.h"

namespace velmora {

class SettingsAndStartup {
 public:
  // Only plugs into the bar: nothing here runs before the bar shows.
  SettingsAndStartup(Form1& bar, Services& services, const LineFiles& files, NumberFormat fmt,
                     StartupShortcut& shortcut);
  ~SettingsAndStartup();
  SettingsAndStartup(const SettingsAndStartup&) = delete;
  SettingsAndStartup& operator=(const SettingsAndStartup&) = delete;

  void ShowSetting();
  void ShowVersion();
  // Reads "Setting" afresh and runs the clean-ups its lines 3 to 5 switch on.
  void RunStartupActions();

  Setting* SettingDialog() const { return setting_.get(); }
  FrmVersion* VersionDialog() const { return version_.get(); }

 private:
  Form1& bar_;
  Services& services_;
  const LineFiles& files_;
  NumberFormat fmt_;
  StartupShortcut& shortcut_;
  std::unique_ptr<Setting> setting_;
  std::unique_ptr<FrmVersion> version_;
};

// Program folder + "\" + the exe's file name without its extension + ".exe".
std::wstring StartupTarget(const LineFiles& files);

}  // namespace velmora
