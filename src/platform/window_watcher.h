#pragma once
// What the bar's always-on-top keeper asks of the window manager: a look at
// the foreground window, at the bar and its monitor, and the bar's two moves.
// Windows are named by their handles as integers, 0 for none, so the rules
// that read these views build and run anywhere.
#include <cstdint>
#include <string>

#include "platform/screen_rect.h"

namespace velmora {

using WindowId = std::uintptr_t;

// One top-level window as the keeper sees it.
struct WindowView {
  WindowId id = 0;
  bool ours = false;          // a window of this program, the bar among them
  bool desktop = false;       // the desktop window or the shell's own window
  std::string className;      // UTF-8; names the shell's other windows
  bool visible = false;
  bool minimised = false;
  bool cloaked = false;       // hidden by the compositor though "visible"
  bool transparent = false;   // lets the pointer through (WS_EX_TRANSPARENT)
  bool layered = false;       // WS_EX_LAYERED
  bool topmost = false;
  ScreenRect client;          // the client area, in screen coordinates
};

// The bar as the keeper sees it.
struct BarView {
  bool topmost = false;
  // The first visible window of another program above the bar in the
  // z-order that overlaps it; 0 when nothing covers it.
  WindowId coveredBy = 0;
  bool atTop = false;  // no shown window at all lies above it, not even one of its own
  ScreenRect monitor;  // the whole monitor the bar is on, not its work area
};

// The few facts read on every tick, as cheaply as the system allows (each
// is a request to the Wine server): when none changed, nothing else is read.
struct Glance {
  WindowId foreground = 0;
  ScreenRect foregroundRect;        // its window rectangle
  std::uint32_t foregroundState = 0;  // its shown, minimised, maximised and frame bits
  WindowId aboveBar = 0;            // the window right above the bar in the z-order
  bool barTopmost = false;
  ScreenRect barRect;
  friend bool operator==(const Glance&, const Glance&) = default;
};

class WindowWatcher {
 public:
  virtual ~WindowWatcher() = default;
  virtual Glance Look() = 0;
  // A view with id 0 when `id` names no window.
  virtual WindowView Describe(WindowId id) = 0;
  // The first visible window of `id`'s process in the z-order, 0 for none.
  virtual WindowId TopWindowOfProcess(WindowId id) = 0;
  virtual BarView Bar() = 0;
  // True when the bar lies above `other` in the z-order.
  virtual bool BarAbove(WindowId other) = 0;
  // Drops the bar's topmost switch and puts it at the bottom of the order,
  // so that the window behind a closing one is not the bar. It is not hidden,
  // moved or activated.
  virtual void StepBack() = 0;
  // Topmost, over the other topmost windows, without activation.
  virtual void Raise() = 0;
  // Out of the topmost band and back in, without activation: where the
  // order is right already but the screen may not show it (Wine shows a
  // window mapped later above a topmost one until the topmost one moves).
  virtual void Refresh() = 0;
};

}  // namespace velmora
