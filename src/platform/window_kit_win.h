#pragma once
// The chores every window of the program shares, written once: a centred
// window sized from its client area, tool tips, window text, the program's
// cursors and the focus kept in a control.
#include <windows.h>

#include <string>

namespace velmora {

// Where a window `outerW` x `outerH` pixels stands centred on the primary
// monitor, the screen of a desktop of one monitor.
POINT CentredOnPrimary(int outerW, int outerH);

// Moves and sizes `window` so that its client area is `clientW` x `clientH`
// pixels, centred on the primary monitor. The frame is measured on the window as it
// came, not computed: the system draws it at the screen's DPI, which may not
// be the one the client size was reckoned at.
void CentreWithClientSize(HWND window, int clientW, int clientH);

// A topmost tool tip window for the program's tools; null when the common
// controls cannot make one. The caller destroys it.
HWND CreateToolTip();
// `tip` shows `text` over `area` of `window`, a tool known by `id`;
// LPSTR_TEXTCALLBACKW has the window answer TTN_GETDISPINFO each time.
void AddTool(HWND tip, HWND window, UINT_PTR id, const RECT& area, const wchar_t* text);
// `tip` shows `text` over the whole of `control`, a child of `window`.
void AddControlTool(HWND tip, HWND window, HWND control, const wchar_t* text);
// The tool `id` of `window` moved to `area` (a layout change).
void MoveTool(HWND tip, HWND window, UINT_PTR id, const RECT& area);
// A showing tip of tool `id` asks its window for its text again.
void RefreshToolText(HWND tip, HWND window, UINT_PTR id);

// The window's text, as UTF-8.
std::string WindowTextUtf8(HWND window);

// The program's own cursors: one shared copy each for the whole run, loaded at
// the first use; nothing to free.
enum class ProgramCursor { Hand, Arrow };
HCURSOR CursorOf(ProgramCursor which);

// Keeps the keyboard focus in the control that had it when the window was
// left, and gives it back on the window's next activation (a message box or
// another program took it away meanwhile). Feed it the window's WM_ACTIVATE.
class FocusKeeper {
 public:
  void Set(HWND control) { control_ = control; }
  HWND Get() const { return control_; }
  void OnActivate(HWND window, WPARAM wp);

 private:
  HWND control_ = nullptr;
};

}  // namespace velmora
