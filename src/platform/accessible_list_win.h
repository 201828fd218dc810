#pragma once
// A list box that draws its entries from the window's data, as a screen
// reader hears it: a list with a name and a description, one list item per
// entry with its text as drawn, its place and whether it is selected,
// focused or scrolled out of view. The system's own object (nameless, and
// without entries, for such a list) answers the rest. The entries are asked
// one at a time and only when a reader asks, so a long list costs nothing
// until then. Moves of the focused entry and of the selection are announced
// as they happen, whatever moved them (keys, the pointer, the program).
#include <windows.h>

#include <functional>
#include <string>

namespace velmora {

class AccessibleListObject;

class AccessibleList {
 public:
  // The text of entry `index` (0-based) as the list shows it, UTF-8.
  using EntryText = std::function<std::string(int index)>;

  // `name` and `description` in UTF-8.
  AccessibleList(std::string name, std::string description, EntryText entries);
  ~AccessibleList();
  AccessibleList(const AccessibleList&) = delete;
  AccessibleList& operator=(const AccessibleList&) = delete;

  // Answers the list box's WM_GETOBJECT from now on, until it is destroyed.
  bool Attach(HWND list);

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  // Releases the object and cuts readers that still hold it off.
  void Disconnect();
  // Tells readers of a new focused entry or selection since the last look.
  void Announce(bool focused);

  std::string name_, description_;
  EntryText entries_;
  HWND list_ = nullptr;
  AccessibleListObject* object_ = nullptr;
  // As last told: -1 for none; the list had the focus.
  int caret_ = -1, selected_ = -1;
  bool focused_ = false;
};

}  // namespace velmora
