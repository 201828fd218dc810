#pragma once
// Clipboard copy on the bar: the seven entries of the copy menu, loaded from
// their file at start-up, copied to the clipboard when chosen, and edited in
// the CBCsetting window.
#include <memory>

#include "bar/form1_win.h"
#include "clip/cbc_setting_win.h"
#include "clip/clip_entries.h"
#include "platform/clipboard_win.h"

namespace velmora {

class ClipCopy {
 public:
  // Plugs into `bar`, which must be created: its menu items' captions are
  // the entries until the file says otherwise.
  ClipCopy(Form1& bar, Services& services, const LineFiles& files, Clipboard& clipboard);
  ~ClipCopy();
  ClipCopy(const ClipCopy&) = delete;
  ClipCopy& operator=(const ClipCopy&) = delete;

  // Start-up, and again after the editor saved: the file's lines become the
  // captions, in entry order, until the first missing line. Never a message.
  void LoadClipMenu();
  // An entry item's Click: its text on the clipboard, or a beep.
  void CopyEntry(std::size_t entry);
  // mnuCBCsetting's Click.
  void OpenEditor();

  const ClipTexts& Entries() const { return entries_; }
  CBCsetting* Editor() const { return editor_.get(); }

 private:
  Form1& bar_;
  Services& services_;
  const LineFiles& files_;
  Clipboard& clipboard_;
  ClipTexts entries_;
  std::unique_ptr<CBCsetting> editor_;
};

}  // namespace velmora
