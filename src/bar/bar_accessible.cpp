#include "bar/bar_accessible.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "bar/bar_layout.h"

namespace velmora {

namespace {

std::string Clock(double seconds) {
  // Zero, negative, NaN and infinite input all become 0, because converting a non-finite double to
  // an integer is undefined. Fractions are dropped: 83.9 gives 1:23, and 3725 gives 1:02:05.
  const long long s = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
  return buf;
}

struct Child {
  ControlId id;
  AccessRole role;
  const char* action;
  std::optional<BarPress> press;
  const char* shortcut;  // the key that runs it wherever the focus is
};
using I = Input;

// Strip order, left to right. The logo, the date and the title open menus
// with the right button; the clip icon opens its menu with the left one.
constexpr Child kChildren[] = {
    {ControlId::Pic1, AccessRole::PushButton, kOpenMenuAction, BarPress{I::ButtonDown, ControlId::Pic1, kRight}, ""},
    {ControlId::DateL, AccessRole::StaticText, kOpenMenuAction, BarPress{I::ButtonDown, ControlId::DateL, kRight}, ""},
    {ControlId::BGML, AccessRole::PushButton, kPressAction, BarPress{I::Click, ControlId::BGML, kLeft}, ""},
    {ControlId::CBC, AccessRole::PushButton, kOpenMenuAction, BarPress{I::ButtonDown, ControlId::CBC, kLeft}, ""},
    {ControlId::EL, AccessRole::PushButton, kPressAction, BarPress{I::Click, ControlId::EL, kLeft}, ""},
    {ControlId::Picture1, AccessRole::PushButton, kPressAction, BarPress{I::Click, ControlId::Picture1, kLeft}, "F5"},
    // The transparent label over the title takes its right button.
    {ControlId::MusicL, AccessRole::StaticText, kOpenMenuAction,
     BarPress{I::ButtonDown, ControlId::DummuLabel1, kRight}, ""},
    {ControlId::LengthB, AccessRole::ProgressBar, "", std::nullopt, ""},
};

}  // namespace

std::optional<BarPress> PressOf(int child) {
  // Child 0 and numbers past the table give nullopt, as does the seek bar, whose entry holds no
  // press.
  if (child < 1 || child > static_cast<int>(std::size(kChildren))) return std::nullopt;
  return kChildren[static_cast<size_t>(child - 1)].press;
}

std::string SeekValueText(double position, double duration) {
  return Clock(position) + " / " + Clock(duration);
}

std::vector<AccessRow> BarAccessRows(const BarAccessView& view) {
  std::vector<AccessRow> rows;
  int child = 0;
  for (const Child& c : kChildren) {
    ++child;
    const ControlRow& control = RowOf(c.id);
    const PixelRect r = ControlRectPx(control, view.dpi);
    AccessRow row;
    row.rect = {r.left, r.top, r.right, r.bottom};
    row.role = c.role;
    row.action = c.action;
    row.name = control.tooltip ? control.tooltip : "";
    if (r.left >= view.clientWidthPx) row.state |= kAccessInvisible;
    if (view.disabled) row.state |= kAccessUnavailable;
    // The keyboard stops on what a click reaches (bar_keys.h).
    if (c.press && !(row.state & kAccessInvisible)) row.state |= kAccessFocusable;
    if (child == view.focus) row.state |= kAccessFocused;
    row.shortcut = c.shortcut;
    rows.push_back(std::move(row));
  }
  rows[kLogoChild - 1].name = "Velmora";
  rows[kDateChild - 1].name = view.date;
  rows[kMusicChild - 1].name = view.musicTip.empty() ? "BGM" : view.musicTip;
  rows[kTitleChild - 1].name = view.title;
  rows[kSeekChild - 1].value = SeekValueText(view.position, view.duration);
  return rows;
}

}  // namespace velmora
