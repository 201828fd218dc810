#pragma once
// The version dialog: name, version, a notice line. The bar that opens it is
// disabled while it is open and enabled again on every way out. A reader
// hears a dialog with its title and its four texts, the focus on it.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/bar_disabled_win.h"
#include "platform/accessible_rows.h"
#include "platform/accessible_win.h"
#include "platform/window_base_win.h"

namespace velmora {

class FrmVersion final : public Window {
 public:
  // Shows the version resource of `versionOf`; nullptr: the running exe.
  explicit FrmVersion(HMODULE versionOf = nullptr) : versionOf_(versionOf) {}
  ~FrmVersion() override;

  // Shows the dialog centred, modeless, at `dpi`; `bar` is disabled until it
  // closes. Its owner is a hidden window of its own, so it has no taskbar button.
  bool Open(HWND bar, int dpi = 96);
  std::wstring VLabel() const { return vlabel_; }
  // The fonts of the open dialog; none while it is closed.
  HFONT TitleFont() const { return titleFont_; }
  HFONT TextFont() const { return textFont_; }
  HICON Icon() const { return icon_; }
  // The painted texts as a reader hears them, in reading order.
  std::vector<AccessRow> AccessRows() const;

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint(HDC dc) override;
  void OnDestroyed() override;
  void FreeOpening();
  void DestroyOwner();

  HMODULE versionOf_;
  BarDisabled bar_;
  std::unique_ptr<AccessibleWindow> access_;  // one for each opening
  std::wstring vlabel_;
  HFONT titleFont_ = nullptr, textFont_ = nullptr;
  HICON icon_ = nullptr;
  HWND owner_ = nullptr;
  int dpi_ = 96;
};

}  // namespace velmora
