#pragma once
// A window that owns its HWND and hands every message to one virtual procedure.
#include <windows.h>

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
  virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  // Called after WM_NCDESTROY, once the HWND is gone.
  virtual void OnDestroyed() {}

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
};

// Runs the thread's message loop until the last program window has closed.
int RunMessageLoop();

}  // namespace velmora
