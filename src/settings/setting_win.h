#pragma once
// Setting: the settings dialog ("各種設定"). It edits "Setting" beside the exe
// and registers the program in the Startup folder. Modeless, no owner; the bar
// stays usable while it is open.
#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/line_file.h"
#include "common/number_text.h"
#include "platform/services_win.h"
#include "platform/startup_shortcut_win.h"
#include "platform/window_base_win.h"
#include "platform/window_kit_win.h"
#include "settings/settings_rules.h"

namespace velmora {

// Front to back, which is also the focus order of those that take the focus.
enum class SettingControl {
  Frame1, Label1, ELpassTXT, Label2, ELmessageTXT,
  Frame2, ClearRubbishBinC, ClearRecentC, ClearBgmListC,
  OKB, CancelB, StartUpB, Count
};

struct SettingEnvironment {
  Services& services;
  const LineFiles& files;
  NumberFormat fmt;
  StartupShortcut& shortcut;
  // What the Startup shortcut starts: the program folder and the exe's name.
  std::function<std::wstring()> startupTarget;
  RecordMaker makeRecord;  // MakePasswordRecord; tests watch it
  int dpi = 0;             // 0: the system's
};

class Setting final : public Window {
 public:
  explicit Setting(SettingEnvironment env) : env_(std::move(env)) {}
  ~Setting() override;

  // Creates the dialog, fills it from the file and shows it with the focus
  // in the password box; when it is open already, only brings it to the
  // front. A file that is there but cannot be read is reported and nothing
  // opens (false).
  bool Open();
  // Fills the open dialog from the file again; false, and nothing changed,
  // when it cannot be read.
  bool LoadSettings();
  // Writes the file and closes; on failure says so and stays open.
  bool SaveSettings();
  void StartUpBClick();

  HWND ControlOf(SettingControl id) const { return controls_[static_cast<size_t>(id)]; }
  const SettingsValues& Values() const { return values_; }
  int Dpi() const { return dpi_; }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  // The controls are gone too: their fonts can go.
  void OnDestroyed() override { FreeFonts(); }

 private:
  void Fill(LinesRead& read);  // wipes what it read of the password
  void Paint(HDC dc) override;
  void CreateControls();
  void CreateFonts();
  void FreeFonts();
  void OnCommand(int id, int code);

  SettingEnvironment env_;
  int dpi_ = 96;
  SettingsValues values_;
  std::array<HWND, static_cast<size_t>(SettingControl::Count)> controls_{};
  std::array<HFONT, 3> fonts_{};
  FocusKeeper focus_;
};

}  // namespace velmora
