#pragma once
// A name for a standard control that the system's own accessible object
// leaves nameless: an edit box under a painted label, a list box that draws
// its entries from the window's data. The system's object answers all the
// rest (role, value, state, place, focus). For a list box the entries are
// told too, one at a time and only when a reader asks, so a long list costs
// nothing until then.
#include <windows.h>

#include <functional>
#include <string>

namespace velmora {

class AccessibleControlObject;

class AccessibleControl {
 public:
  // The text of entry `index` (0-based) as the list shows it, UTF-8.
  using EntryText = std::function<std::string(int index)>;

  // `name` and `description` in UTF-8; `entries` only for a list box.
  explicit AccessibleControl(std::string name, std::string description = {}, EntryText entries = {});
  ~AccessibleControl();
  AccessibleControl(const AccessibleControl&) = delete;
  AccessibleControl& operator=(const AccessibleControl&) = delete;

  // Answers the control's WM_GETOBJECT from now on, until it is destroyed.
  bool Attach(HWND control);

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  // Releases the object and cuts readers that still hold it off.
  void Disconnect();

  std::string name_, description_;
  EntryText entries_;
  HWND control_ = nullptr;
  AccessibleControlObject* object_ = nullptr;
};

}  // namespace velmora
