/*
 * Hangs three callbacks on the bar: two menu commands that build a dialog on first use and open
 * it, and a start-up hook that feeds the settings file's lines to RunStartupSwitches. Each
 * callback captures this object, so the destructor takes all three out again. The bar is held by
 * reference and written to in that destructor, so it must outlive this object.
 */
#include "settings/settings_and_startup_win.h"

#include "common/settings_file.h"
#include "platform/wide_win.h"

namespace velmora {

namespace {
// The background music's playlist, which a start-up switch deletes.
constexpr const char* kBgmPlaylistFile = "playlist.stg";
}  // namespace

std::wstring StartupTarget(const LineFiles& files) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A full buffer means the path was cut; a cut path would give a wrong name, so it yields an
  // empty string as a failed call does.
  if (n == 0 || n >= MAX_PATH) return {};
  std::wstring name(path, n);
  // With no separator, npos + 1 wraps to 0 and nothing is erased. "C:\Apps\Bar.v2.exe" becomes
  // "Bar.v2.exe", then "Bar.v2": only the last extension goes.
  name.erase(0, name.find_last_of(L"\\/") + 1);
  if (const size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos) name.resize(dot);
  return Wide(files.PathOf(Utf8(name) + ".exe"));
}

SettingsAndStartup::SettingsAndStartup(Form1& bar, Services& services, const LineFiles& files, NumberFormat fmt,
                                       StartupShortcut& shortcut)
    : bar_(bar), services_(services), files_(files), fmt_(std::move(fmt)), shortcut_(shortcut) {
  bar_.SetHandler(Command::mnuShowSetting, [this] { ShowSetting(); });
  bar_.SetHandler(Command::mnuVersion, [this] { ShowVersion(); });
  bar_.onRunStartupActions = [this] { RunStartupActions(); };
}

SettingsAndStartup::~SettingsAndStartup() {
  bar_.SetHandler(Command::mnuShowSetting, nullptr);
  bar_.SetHandler(Command::mnuVersion, nullptr);
  bar_.onRunStartupActions = nullptr;
}

void SettingsAndStartup::ShowSetting() {
  // Kept once built, so SettingDialog() is null until the first opening.
  if (!setting_) {
    setting_ = std::make_unique<Setting>(SettingEnvironment{services_, files_, fmt_, shortcut_,
                                                            [this] { return StartupTarget(files_); }, {},
                                                            bar_.Dpi()});
  }
  setting_->Open();
}

void SettingsAndStartup::ShowVersion() {
  if (!version_) version_ = std::make_unique<FrmVersion>();
  version_->Open(bar_.hwnd(), bar_.Dpi());
}

void SettingsAndStartup::RunStartupActions() {
  // The clean-ups are the launcher's own two commands, reached through the
  // bar's handler table: the same calls, the same beep.
  RunStartupSwitches(files_.Read(kSettingsFile), fmt_,
                     StartupActions{[this] {
                                      bar_.Run(Command::mnuRubbish);
                                      // Returns true whatever the command did, so the next switch
                                      // still gets its turn.
                                      return true;
                                    },
                                    [this] {
                                      bar_.Run(Command::mnuDeleteRecent);
                                      return true;
                                    },
                                    [this] { return files_.Remove(kBgmPlaylistFile); }});
}

}  // namespace velmora
