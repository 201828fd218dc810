#include "lock/lock_accessible.h"

#include <iterator>

#include "common/twips.h"

namespace velmora {

namespace {

enum class Named { Caption, Tooltip, Password };

struct Child {
  LockControl id;
  AccessRole role;
  Named named;
  bool pressed;  // its default action is its click
};

constexpr Child kChildren[] = {
    {LockControl::MessageL, AccessRole::StaticText, Named::Caption, false},
    {LockControl::PasswordTxt, AccessRole::Text, Named::Password, false},
    {LockControl::EL, AccessRole::PushButton, Named::Tooltip, true},
    {LockControl::ScreanSverL, AccessRole::PushButton, Named::Tooltip, true},
    {LockControl::StatusL, AccessRole::StaticText, Named::Caption, false},
};

AccessRect RectOf(const LockControlRow& row, int dpi) {
  // The far edges are converted from the sums in twips, not from a rounded width, so controls that
  // meet in twips also meet in pixels. At 96 dpi EL runs from 5880 / 15 = 392 to 6135 / 15 = 409.
  return {TwipsToPixels(row.left, dpi), TwipsToPixels(row.top, dpi), TwipsToPixels(row.left + row.width, dpi),
          TwipsToPixels(row.top + row.height, dpi)};
}

}  // namespace

std::vector<AccessRow> LockAccessRows(const LockAccessView& view) {
  std::vector<AccessRow> rows;
  for (const Child& c : kChildren) {
    const LockControlRow& control = RowOf(c.id);
    AccessRow row;
    row.rect = RectOf(control, view.dpi);
    row.role = c.role;
    switch (c.named) {
      case Named::Caption: row.name = c.id == LockControl::StatusL ? view.status : view.message; break;
      case Named::Tooltip: row.name = control.tooltip; break;
      case Named::Password:
        row.name = kLockPasswordName;
        row.state = kAccessProtected;
        break;
    }
    if (c.pressed) row.action = kPressAction;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<LockControl> LockPressOf(int child) {
  // Checked before the cast to an unsigned index: 0 and anything above 5 name no control.
  if (child < 1 || child > static_cast<int>(std::size(kChildren))) return std::nullopt;
  const Child& c = kChildren[static_cast<std::size_t>(child - 1)];
  if (!c.pressed) return std::nullopt;
  return c.id;
}

int LockChildOf(LockControl id) {
  for (std::size_t i = 0; i < std::size(kChildren); ++i)
    if (kChildren[i].id == id) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace velmora
