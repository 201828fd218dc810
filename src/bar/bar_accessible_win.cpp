#include "bar/bar_accessible_win.h"

#include "bar/bar_accessible.h"

namespace velmora {

BarAccessibility::BarAccessibility(Form1& bar, const MediaPlayer& player)
    : bar_(bar), player_(player), window_([this] { return Rows(); }, [this](int child) { Press(child); }),
      tick_(bar.onTick) {
  bar_.onTick = [this] {
    if (tick_) tick_();
    window_.Announce(bar_.hwnd(), true);
  };
  bar_.onFocus = [this] { window_.AnnounceFocus(bar_.hwnd(), bar_.Focus()); };
  bar_.onAnswer = [this](UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // A mode change shows or hides controls at once, not at the next tick.
    if (msg == WM_SIZE) window_.Announce(bar_.hwnd(), false);
    return window_.OnMessage(bar_.hwnd(), msg, wp, lp, result);
  };
}

BarAccessibility::~BarAccessibility() {
  bar_.onAnswer = nullptr;
  bar_.onFocus = nullptr;
  bar_.onTick = tick_;
  window_.Disconnect();
}

std::vector<AccessRow> BarAccessibility::Rows() const {
  BarAccessView view;
  view.dpi = bar_.Dpi();
  RECT client{};
  GetClientRect(bar_.hwnd(), &client);
  view.clientWidthPx = client.right;
  view.date = bar_.Caption(ControlId::DateL);
  view.title = bar_.Caption(ControlId::MusicL);
  view.musicTip = bar_.Tooltip(ControlId::BGML);
  view.position = player_.CurrentPosition();
  view.duration = player_.Duration();
  view.disabled = !IsWindowEnabled(bar_.hwnd()) || (bar_.locked && bar_.locked());
  if (GetFocus() == bar_.hwnd()) view.focus = bar_.Focus();
  return BarAccessRows(view);
}

void BarAccessibility::Press(int child) {
  // What a click could not reach runs nothing: a control the mode hides, a
  // bar a dialog holds. The lock's rule is the dispatch's own, in Run.
  if (!bar_.IsOpen() || !IsWindowEnabled(bar_.hwnd())) return;
  const std::vector<AccessRow> rows = Rows();
  if (child < 1 || child > static_cast<int>(rows.size()) || (rows[static_cast<size_t>(child - 1)].state & kAccessInvisible))
    return;
  const auto press = PressOf(child);
  if (!press) return;
  if (const auto command = Dispatch(press->input, press->where, press->button, bar_.Checked(Command::mnuStick)))
    bar_.Run(*command);
}

}  // namespace velmora
