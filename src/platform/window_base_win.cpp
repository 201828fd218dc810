/*
 * Ties a C++ object to an HWND and supplies the message loop and drawing helpers around it.
 * CreateWindowOf passes the object to Proc, which stores it in the window's user data and sends
 * later messages to OnMessage. A count shared by all windows rises at WM_NCCREATE and falls once
 * per window, in Proc or in the destructor; at zero it posts the quit message that ends
 * RunMessageLoop, unless that is switched off.
 */
#include "platform/window_base_win.h"

#include <algorithm>

namespace velmora {

namespace {
constexpr const wchar_t* kDialogKeys = L"Velmora.DialogKeys";
int g_openWindows = 0;
bool g_quitWhenLastCloses = true;

void WindowClosed() {
  if (--g_openWindows == 0 && g_quitWhenLastCloses) PostQuitMessage(0);
}
}

Window::~Window() {
  if (hwnd_) {
    // Unhooked first, so the messages DestroyWindow sends go to default handling and not to an
    // object half destroyed. Proc therefore neither calls OnDestroyed nor counts this window, and
    // the count is lowered here.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    HWND h = hwnd_;
    hwnd_ = nullptr;
    DestroyWindow(h);
    WindowClosed();
  }
}

int Window::OpenCount() { return g_openWindows; }
void Window::SetQuitWhenLastCloses(bool quit) { g_quitWhenLastCloses = quit; }

bool Window::CreateWindowOf(const wchar_t* className, UINT classStyle, DWORD exStyle, DWORD style,
                            int x, int y, int w, int h, HWND parent) {
  HINSTANCE inst = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  // A class already registered is reused as it is: `classStyle` counts only for the first window
  // of that name.
  if (!GetClassInfoExW(inst, className, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &Window::Proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    wc.hIcon = LoadIconW(inst, MAKEINTRESOURCEW(1));
    if (!RegisterClassExW(&wc)) return false;
  }
  // `this` reaches Proc as lpCreateParams, and Proc sets hwnd_ before this call returns. If
  // creation fails later on, WM_NCDESTROY sets it back to null, so the member tells the outcome.
  CreateWindowExW(exStyle, className, L"", style, x, y, w, h, parent, nullptr, inst, this);
  return hwnd_ != nullptr;
}

// The property's value is just a non-null mark; TranslateDialogKeys looks for it on the root
// window.
void Window::UseDialogKeys() { SetPropW(hwnd_, kDialogKeys, reinterpret_cast<HANDLE>(1)); }

bool TranslateDialogKeys(MSG& msg) {
  if (!msg.hwnd || msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  // Keys arrive at the focused child, but the mark and the dialog navigation belong to its
  // top-level window.
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  return root && GetPropW(root, kDialogKeys) && IsDialogMessageW(root, &msg);
}

LRESULT Window::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      Paint(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // Paint covers the client area: no flicker from a separate erase
    default:
      return DefWindowProcW(hwnd_, msg, wp, lp);
  }
}

SIZE BitmapSize(HBITMAP bmp) {
  BITMAP info{};
  if (!bmp || !GetObjectW(bmp, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

void DrawBitmap(HDC dc, HBITMAP bmp, int x, int y, int w, int h, int srcW, int srcH) {
  const SIZE size = BitmapSize(bmp);
  if (size.cx == 0) return;
  HDC src = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(src, bmp);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, x, y, w, h, src, 0, 0, srcW ? srcW : size.cx, srcH ? srcH : size.cy, SRCCOPY);
  SelectObject(src, old);
  DeleteDC(src);
}

void PaintBuffered(HDC target, const std::function<void(HDC, const RECT&)>& draw) {
  RECT area;
  // Nothing to paint; a bitmap of zero size would be of no use.
  if (GetClipBox(target, &area) == NULLREGION || IsRectEmpty(&area)) return;
  const int w = area.right - area.left, h = area.bottom - area.top;
  HDC dc = CreateCompatibleDC(target);
  HBITMAP buffer = CreateCompatibleBitmap(target, w, h);
  HGDIOBJ oldBuffer = SelectObject(dc, buffer);
  // Shifts client coordinates onto the small bitmap: with an area starting at (30, 40), client
  // point (30, 40) lands on its pixel (0, 0). It is reset before the copy, which reads from (0,
  // 0).
  SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
  draw(dc, area);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  BitBlt(target, area.left, area.top, w, h, dc, 0, 0, SRCCOPY);
  // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
  SelectObject(dc, oldBuffer);
  DeleteObject(buffer);
  DeleteDC(dc);
}

void DrawPicture(HDC dc, HBITMAP bmp, const RECT& control, int dpi) {
  const SIZE size = BitmapSize(bmp);
  // Scales, then cuts. A picture 100 pixels wide at 144 DPI wants 150; in a control 120 wide, w is
  // 120 and the source width is 120 * 96 / 144 = 80, so the picture is cropped and not squeezed.
  const int w = std::min(MulDiv(size.cx, dpi, 96), static_cast<int>(control.right - control.left));
  const int h = std::min(MulDiv(size.cy, dpi, 96), static_cast<int>(control.bottom - control.top));
  DrawBitmap(dc, bmp, control.left, control.top, w, h, MulDiv(w, 96, dpi), MulDiv(h, 96, dpi));
}

void DrawLabelText(HDC dc, HFONT font, std::wstring_view text, RECT rc, UINT align) {
  if (text.empty()) return;
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rc, align | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
}

LRESULT CALLBACK Window::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    ++g_openWindows;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE, or after the object let go, have no object to go to.
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  // Only the window's own thread can destroy it, and a window on its way
  // out is hidden first: these sent from elsewhere (another program) to a
  // window that shows destroy nothing and must not be taken for the end.
  if ((msg == WM_DESTROY || msg == WM_NCDESTROY) && InSendMessage() && IsWindowVisible(hwnd)) return 0;
  const LRESULT result = self->OnMessage(msg, wp, lp);
  // The last message of a window. OnMessage has already seen it with hwnd_ still set; OnDestroyed
  // runs with it null. The object is not touched after OnDestroyed.
  if (msg == WM_NCDESTROY) {
    RemovePropW(hwnd, kDialogKeys);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->OnDestroyed();
    WindowClosed();
  }
  return result;
}

int RunMessageLoop() {
  MSG msg;
  // Ends on WM_QUIT (0) and also on an error (-1), which a plain truth test would take for a
  // message.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The system sends these, never posts them: a posted one is another program's.
    if (msg.message == WM_DESTROY || msg.message == WM_NCDESTROY) continue;
    if (TranslateDialogKeys(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace velmora
