#pragma once
// The shortcut in the user's Startup folder that starts the program at log-on.
#include <windows.h>

#include <optional>
#include <string>

namespace velmora {

class StartupShortcut {
 public:
  virtual ~StartupShortcut() = default;
  // Writes (or updates) "Velmora.lnk" in the Startup folder to start `target`
  // with the hot key Ctrl+Alt+S. false on any failure.
  virtual bool Register(const std::wstring& target) = 0;
};

// Through the shell's own link object: an existing link is loaded first, so
// its arguments, working folder and description stay.
class Win32StartupShortcut final : public StartupShortcut {
 public:
  // `folder` empty: the user's Startup folder.
  explicit Win32StartupShortcut(std::wstring folder = {}) : folder_(std::move(folder)) {}
  bool Register(const std::wstring& target) override;

 private:
  std::wstring folder_;
};

inline constexpr const wchar_t* kStartupLinkName = L"Velmora.lnk";
// Ctrl+Alt+S: the key in the low byte, HOTKEYF_CONTROL | HOTKEYF_ALT (0x06) in the high one.
inline constexpr WORD kStartupHotkey = 0x0653;

// The user's Startup folder; nullopt when the shell cannot say.
std::optional<std::wstring> StartupFolder();
// Loads `linkPath` when there is one, sets target, hot key and an empty icon
// location, and saves it. Needs COM on the calling thread.
bool SaveShortcut(const std::wstring& linkPath, const std::wstring& target, WORD hotkey);

}  // namespace velmora
