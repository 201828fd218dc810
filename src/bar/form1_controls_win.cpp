// The bar's drawn controls: their places from the layout table, their
// captions and tips, and the pointer's presses and clicks on them.
#include "bar/form1_win.h"

#include <commctrl.h>

#include <algorithm>

#include "bar/dispatch.h"
#include "platform/window_kit_win.h"

namespace velmora {

// Keeps each control's row, visibility, caption and tip in parallel arrays that share one
// Index(id), and turns twips into pixels at dpi_ on each use. Setters store the new value first
// and then invalidate or refresh, since painting and tips read these arrays later. Mouse messages
// come through OnPointer, which finds the control, fills pointer_ and runs the command Dispatch
// picks.
PixelRect Form1::ControlRect(ControlId id) const { return ControlRectPx(rows_[static_cast<size_t>(Index(id))], dpi_); }

const ControlRow& Form1::Control(ControlId id) const { return rows_[static_cast<size_t>(Index(id))]; }

bool Form1::ControlVisible(ControlId id) const { return visible_[static_cast<size_t>(Index(id))]; }

void Form1::SetControlVisible(ControlId id, bool visible) {
  if (visible_[static_cast<size_t>(Index(id))] == visible) return;
  visible_[static_cast<size_t>(Index(id))] = visible;
  // Hiding needs the repaint too, to draw what lies beneath.
  InvalidateControl(ControlRect(id));
}

void Form1::InvalidateControl(const PixelRect& r) {
  // With no window, InvalidateRect would repaint every window on the screen.
  if (!IsOpen()) return;
  const RECT rc{r.left, r.top, r.right, r.bottom};
  InvalidateRect(hwnd(), &rc, FALSE);
}

void Form1::SetControlWidth(ControlId id, int twips) {
  ControlRow& row = rows_[static_cast<size_t>(Index(id))];
  if (row.width == twips) return;
  const PixelRect before = ControlRect(id);
  row.width = twips;
  const PixelRect after = ControlRect(id);
  // Only the width changes, so the left edge is shared and this union covers both sizes: shrinking
  // also repaints the strip given up.
  InvalidateControl({before.left, std::min(before.top, after.top), std::max(before.right, after.right),
                     std::max(before.bottom, after.bottom)});
}

std::string Form1::Caption(ControlId id) const { return captions_[static_cast<size_t>(Index(id))]; }

void Form1::SetCaption(ControlId id, std::string utf8) {
  std::string& caption = captions_[static_cast<size_t>(Index(id))];
  if (caption == utf8) return;  // the tick rewrites the date every second
  caption = std::move(utf8);
  InvalidateControl(ControlRect(id));
}

std::string Form1::Tooltip(ControlId id) const { return tooltips_[static_cast<size_t>(Index(id))]; }

void Form1::SetTooltip(ControlId id, std::string utf8) {
  std::string& tip = tooltips_[static_cast<size_t>(Index(id))];
  if (tip == utf8) return;  // the tick sets the same text every second
  tip = std::move(utf8);
  if (!tooltip_ || !IsOpen()) return;
  // A tip that is showing asked for its text once: have it ask again.
  RefreshToolText(tooltip_, hwnd(), static_cast<UINT_PTR>(Index(id)) + 1);
}

std::optional<ControlId> Form1::HitAt(int x, int y) const {
  return HitTest(rows_, x, y, dpi_, [this](ControlId id) { return !ControlVisible(id); });
}

void Form1::OnPointer(Input input, int button, int held, int x, int y) {
  std::optional<ControlId> where = HitAt(x, y);
  // While a button is held, the control that took the press gets the events.
  if ((input == Input::Move || input == Input::ButtonUp) && pressed_) where = pressed_;
  // True only for the first button down: a left press while the right is held leaves the right
  // bit, and the earlier press stays in charge.
  if (input == Input::ButtonDown && (held & ~button) == 0) {
    pressed_ = where;
    clickArmed_ = button == kLeft;
    clickDown_ = where;
    SetCapture(hwnd());
  }
  pointer_.where = where;
  const ControlRow* row = where ? &Control(*where) : nullptr;
  // Twips from the control's own corner: at 96 DPI, x = 20 is 300 twips, so a control at left 120
  // gets 180. Off any control, the bar's corner counts.
  pointer_.x = static_cast<float>(PixelsToTwips(x, dpi_)) - static_cast<float>(row ? row->left : 0);
  pointer_.y = static_cast<float>(PixelsToTwips(y, dpi_)) - static_cast<float>(row ? row->top : 0);
  pointer_.buttons = input == Input::Move ? held : button;
  if (const auto command = Dispatch(input, where, pointer_.buttons, Checked(Command::mnuStick))) Run(*command);
  // The command may have destroyed the window.
  if (!IsOpen()) return;
  if (input == Input::ButtonUp) {
    // Hit-tested afresh, because where may be the captured control: releasing elsewhere is no
    // click. Two empty hits match, so the bare bar can be clicked.
    if (button == kLeft && clickArmed_ && HitAt(x, y) == clickDown_) {
      clickArmed_ = false;
      if (const auto command = Dispatch(Input::Click, clickDown_, kLeft, Checked(Command::mnuStick)))
        Run(*command);
    }
    if (held == 0) {
      pressed_.reset();
      clickArmed_ = false;
      // Another window may have taken the capture meanwhile; leave it alone.
      if (GetCapture() == hwnd()) ReleaseCapture();
    }
  }
}

void Form1::CreateTooltips() {
  tooltip_ = CreateToolTip();
  for (const ControlRow& row : rows_) {
    if (!row.tooltip) continue;
    const PixelRect r = ControlRectPx(row, dpi_);
    // Ids are the index plus one, which WM_NOTIFY undoes. The callback text makes the tip ask for
    // the current tooltips_ entry.
    AddTool(tooltip_, hwnd(), static_cast<UINT_PTR>(Index(row.id)) + 1, RECT{r.left, r.top, r.right, r.bottom},
            LPSTR_TEXTCALLBACKW);
  }
}

void Form1::UpdateTooltipRects() {
  // The DPI can change before Load makes the tips; CreateTooltips then uses the new dpi_ itself.
  if (!tooltip_) return;
  for (const ControlRow& row : rows_) {
    if (!row.tooltip) continue;
    const PixelRect r = ControlRectPx(row, dpi_);
    MoveTool(tooltip_, hwnd(), static_cast<UINT_PTR>(Index(row.id)) + 1, RECT{r.left, r.top, r.right, r.bottom});
  }
}

}  // namespace velmora
