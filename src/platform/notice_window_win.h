#pragma once
// A message-only window that runs a handler on the thread that made it for
// each notice posted to it, from any thread. Made on first use: a window
// costs about a millisecond under Wine, and nothing of it is needed before
// the first file.
#include <windows.h>

#include <functional>

namespace velmora {

class NoticeWindow {
 public:
  explicit NoticeWindow(std::function<void(WPARAM)> onNotice) : onNotice_(std::move(onNotice)) {}
  ~NoticeWindow();
  NoticeWindow(const NoticeWindow&) = delete;
  NoticeWindow& operator=(const NoticeWindow&) = delete;

  // The message the window takes as a notice, its wParam handed on; a
  // DirectShow graph is told to post it.
  static constexpr UINT kMessage = WM_APP + 1;

  // Null when no window could be made: the notices are then lost.
  HWND Handle();
  static void Post(HWND window, WPARAM notice);
  // Drops the notices waiting, so none of an old file is read as the next's.
  void Flush();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  std::function<void(WPARAM)> onNotice_;
  HWND hwnd_ = nullptr;
};

}  // namespace velmora
