#pragma once
// Holds a list box's drawing while many entries go in: a list box that
// repaints after every added line takes milliseconds a line.
#include <windows.h>

namespace velmora {

class RedrawHold {
 public:
  explicit RedrawHold(HWND list) : list_(list) { SendMessageW(list_, WM_SETREDRAW, FALSE, 0); }
  // The list is drawn once, with all that went in.
  ~RedrawHold() {
    if (!IsWindow(list_)) return;
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
  }
  RedrawHold(const RedrawHold&) = delete;
  RedrawHold& operator=(const RedrawHold&) = delete;

 private:
  HWND list_;
};

}  // namespace velmora
