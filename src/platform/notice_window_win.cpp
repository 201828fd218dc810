#include "platform/notice_window_win.h"

namespace velmora {

namespace {

constexpr wchar_t kClass[] = L"VelmoraMediaEvents";

}  // namespace

HWND NoticeWindow::Handle() {
  if (hwnd_) return hwnd_;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  if (!GetClassInfoExW(inst, kClass, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &NoticeWindow::Proc;
    wc.hInstance = inst;
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
  }
  hwnd_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, inst, this);
  return hwnd_;
}

NoticeWindow::~NoticeWindow() {
  if (!hwnd_) return;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void NoticeWindow::Post(HWND window, WPARAM notice) {
  if (window) PostMessageW(window, kMessage, notice, 0);
}

void NoticeWindow::Flush() {
  if (!hwnd_) return;
  MSG m;
  while (PeekMessageW(&m, hwnd_, kMessage, kMessage, PM_REMOVE)) {
  }
}

LRESULT CALLBACK NoticeWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  } else if (msg == kMessage) {
    if (auto* self = reinterpret_cast<NoticeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      // A copy: the handler may replace or destroy what holds it.
      if (auto handler = self->onNotice_) handler(wp);
    }
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace velmora
