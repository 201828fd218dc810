#pragma once
// The system clipboard, behind an interface so that tests can record what
// would go on it.
#include <windows.h>

#include <string_view>

namespace velmora {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empties the clipboard and puts `text` on it as Unicode text, with `owner`
  // as the clipboard's owner. false when the clipboard stays held by another
  // program (it is then left as it was) or the text cannot be placed.
  virtual bool PutText(HWND owner, std::wstring_view text) = 0;
};

class Win32Clipboard : public Clipboard {
 public:
  // Another program may hold the clipboard for a moment: `tries` opens,
  // `pauseMs` apart, before giving up.
  explicit Win32Clipboard(int tries = 5, DWORD pauseMs = 25) : tries_(tries), pauseMs_(pauseMs) {}
  bool PutText(HWND owner, std::wstring_view text) override;

 protected:
  // One try to open the clipboard, and the pause between two; tests watch them.
  virtual bool OpenOnce(HWND owner) { return OpenClipboard(owner) != 0; }
  virtual void Pause(DWORD ms) { Sleep(ms); }

 private:
  int tries_;
  DWORD pauseMs_;
};

}  // namespace velmora
