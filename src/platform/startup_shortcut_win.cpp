/*
 * Writes a shell link that starts a given program, by default into the user's Startup folder.
 * Register picks the folder and builds the path, and SaveShortcut edits the link through two
 * interfaces of one COM object: IShellLinkW for its properties, IPersistFile for loading and
 * saving.
 */
#include "platform/startup_shortcut_win.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace velmora {

std::optional<std::wstring> StartupFolder() {
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, path))) return std::nullopt;
  return std::wstring(path);
}

bool SaveShortcut(const std::wstring& linkPath, const std::wstring& target, WORD hotkey) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return false;
  IPersistFile* file = nullptr;
  bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
  if (ok) {
    // A link already there keeps what is not set here; a missing one starts empty.
    if (GetFileAttributesW(linkPath.c_str()) != INVALID_FILE_ATTRIBUTES)
      ok = SUCCEEDED(file->Load(linkPath.c_str(), STGM_READWRITE));
    // The chain stops at the first failure, so a link that could not be loaded or fully set is
    // never saved over the old file.
    ok = ok && SUCCEEDED(link->SetPath(target.c_str())) && SUCCEEDED(link->SetHotkey(hotkey)) &&
         SUCCEEDED(link->SetIconLocation(L"", 0)) && SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
    // QueryInterface added its own reference, released apart from the link's.
    file->Release();
  }
  link->Release();
  return ok;
}

bool Win32StartupShortcut::Register(const std::wstring& target) {
  std::wstring folder = folder_;
  if (folder.empty()) {
    const auto startup = StartupFolder();
    if (!startup) return false;
    folder = *startup;
  }
  return SaveShortcut(folder + L"\\" + kStartupLinkName, target, kStartupHotkey);
}

}  // namespace velmora
