#pragma once
// A window that owns its HWND and hands every message to one virtual procedure.
#include <windows.h>

#include <functional>
#include <string_view>

namespace velmora {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }
  bool IsOpen() const { return hwnd_ != nullptr; }

  // Number of program windows alive; the message loop ends when it reaches 0.
  static int OpenCount();
  // Tests create and close windows without ending their own message loop.
  static void SetQuitWhenLastCloses(bool quit);

 protected:
  // Registers `className` once (with CS_DBLCLKS when asked) and creates the window.
  bool CreateWindowOf(const wchar_t* className, UINT classStyle, DWORD exStyle, DWORD style, int x,
                      int y, int w, int h, HWND parent);
  // The same, with a client area of `clientW` x `clientH` pixels at `dpi`,
  // centred on the screen; not shown yet.
  bool CreateCentredWindowOf(const wchar_t* className, DWORD exStyle, DWORD style, int clientW, int clientH,
                             int dpi, HWND owner);
  // Every window of the program paints its whole client area itself.
  virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  virtual void Paint(HDC) {}
  // The message loop moves the focus between the child controls with Tab
  // and the arrow keys, as in a dialog.
  void UseDialogKeys();
  // Called after WM_NCDESTROY, once the HWND is gone.
  virtual void OnDestroyed() {}

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
};

// Draws `bmp` stretched into the rectangle (x, y, w, h); `srcW`/`srcH` of
// 0 take the whole bitmap.
void DrawBitmap(HDC dc, HBITMAP bmp, int x, int y, int w, int h, int srcW = 0, int srcH = 0);
// The bitmap's size in pixels; {0, 0} for none.
SIZE BitmapSize(HBITMAP bmp);

// Paints the invalid part of `target` through an off-screen bitmap, so
// nothing flickers; `draw` gets that bitmap's DC in client coordinates and the
// part to paint.
void PaintBuffered(HDC target, const std::function<void(HDC dc, const RECT& area)>& draw);
// A picture drawn for 96 DPI, at the same size in inches at `dpi`, from the
// control's top-left corner and cut to the control.
void DrawPicture(HDC dc, HBITMAP bmp, const RECT& control, int dpi);
// A label's text: white, over what is already there, word-wrapped; `align`
// is DT_LEFT or DT_CENTER.
void DrawLabelText(HDC dc, HFONT font, std::wstring_view text, RECT rc, UINT align);

// Runs the thread's message loop until the last program window has closed.
int RunMessageLoop();
// Tab, the arrow keys and Space for a window that asked for them
// (Window::UseDialogKeys); true when the message was taken.
bool TranslateDialogKeys(MSG& msg);

}  // namespace velmora
