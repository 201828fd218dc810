#pragma once
// CBCsetting: the editor of the seven clip entries. It shows the file's
// texts, not the menu's; OK saves them and has the copy menu read them back,
// Cancel and the close box discard them. The bar is disabled while it is open.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clip/clip_entries.h"
#include "common/bar_disabled_win.h"
#include "common/line_file.h"
#include "platform/accessible_win.h"
#include "platform/services_win.h"
#include "platform/window_base_win.h"
#include "platform/window_kit_win.h"

namespace velmora {

class CBCsetting final : public Window {
 public:
  // `reloadClipMenu` runs after a successful save.
  CBCsetting(Services& services, const LineFiles& files, std::function<void()> reloadClipMenu);
  ~CBCsetting() override;

  // Shows the window centred with no owner at `dpi`, fills the boxes from
  // the file and disables `bar` until the window closes. A file that is
  // there but cannot be read is reported and nothing opens (false).
  bool Open(HWND bar, int dpi = 96);

  void OKB_Click();
  void CancelB_Click();

  // The tab index and name of each control that takes the focus, in the
  // layout's order.
  static std::vector<std::pair<int, std::string>> TabIndexes();

  // The boxes' texts, entry order.
  ClipTexts Texts() const;
  HWND Box(std::size_t entry) const { return *boxes_[entry]; }
  HWND OKBHandle() const { return OKB; }
  HWND CancelBHandle() const { return CancelB; }
  HFONT LabelFont() const { return labelFont_; }
  HFONT ControlFont() const { return controlFont_; }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  struct ControlRow;  // the layout table's row
  static const ControlRow kLayout[12];

  static LRESULT CALLBACK ControlProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  void CreateControls();
  void LoadClipEditor(const std::optional<std::vector<std::string>>& lines);
  void MoveFocus(HWND from, bool back);
  void Paint(HDC dc) override;
  void OnDestroyed() override;
  void FreeFonts();

  Services& services_;
  const LineFiles& files_;
  std::function<void()> reloadClipMenu_;
  BarDisabled bar_;
  HWND MailAddress1 = nullptr, MailAddress2 = nullptr, HomePageAddress = nullptr;
  HWND OtherTXT1 = nullptr, OtherTXT2 = nullptr, OtherTXT3 = nullptr, OtherTXT4 = nullptr;
  HWND OKB = nullptr, CancelB = nullptr;
  // The text boxes in entry order.
  const std::array<HWND*, kClipEntryCount> boxes_{&MailAddress1, &MailAddress2, &HomePageAddress,
                                                   &OtherTXT1,    &OtherTXT2,    &OtherTXT3,
                                                   &OtherTXT4};
  std::array<HWND, 9> tabOrder_{};
  // Each box, entry order, named for a screen reader by the painted label
  // above it; the system's object tells the rest.
  std::array<std::unique_ptr<AccessibleWindow>, kClipEntryCount> boxAccess_;
  FocusKeeper focus_;
  HFONT labelFont_ = nullptr, controlFont_ = nullptr;
  int dpi_ = 96;
};

}  // namespace velmora
