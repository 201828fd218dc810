/*
 * Holds the table of the lock window's controls and answers from it which row a control has and
 * which control lies under a point. The table's order matters twice: for the lookup by enum value,
 * and for which of two overlapping controls of the same sort is hit.
 */
#include "lock/lock_layout.h"

namespace velmora {

namespace {
using K = LockKind;
using A = LockArt;
using F = LockFont;
}  // namespace

const std::array<LockControlRow, kLockControlCount> kLockControls{{
    {LockControl::Pic1ICON, "Pic1ICON", K::Picture, 120, 60, 360, 360, nullptr, "Zari Vevo", A::Emblem, F::Form, false, false},
    {LockControl::PassL, "PassL", K::Label, 600, 70, 1095, 255, "PASSWORD :", nullptr, A::None, F::Form, false, false},
    {LockControl::PasswordTxt, "PasswordTxt", K::TextBox, 1800, 50, 3975, 270, nullptr, "Password", A::None, F::Form, false,
     false},
    {LockControl::EL, "EL", K::Picture, 5880, 60, 255, 240, nullptr, "解除", A::Keyhole, F::Form, false, true},
    {LockControl::Label1, "Label1", K::Label, 600, 400, 1095, 255, "MESSAGE :", nullptr, A::None, F::Form, false, false},
    {LockControl::MessageL, "MessageL", K::Label, 1800, 400, 4335, 255, "NONE", nullptr, A::None, F::Gothic, false, false},
    {LockControl::ScreanSverL, "ScreanSverL", K::Picture, 5880, 360, 255, 240, nullptr, "スクリーンセイバー起動",
     A::ScreenSaver, F::Form, false, true},
    {LockControl::StatusL, "StatusL", K::Label, 120, 720, 6015, 255,
     "パスワードを入力し、鍵穴マークをクリックすると解除できます", nullptr, A::None, F::Gothic, true, false},
    {LockControl::DummyL, "DummyL", K::Label, 0, 0, 6255, 975, nullptr, nullptr, A::None, F::Form, false, false},
}};

// Row n must hold the control whose enum value is n; an entry out of place would silently yield
// another control's row.
const LockControlRow& RowOf(LockControl id) { return kLockControls[static_cast<std::size_t>(id)]; }

bool IsWindowed(const LockControlRow& row) { return row.kind != LockKind::Label; }

// Point (5900, 450) lies in both MessageL and ScreanSverL; the windowed pass finds ScreanSverL
// first, although MessageL stands earlier in the table.
std::optional<LockControl> LockHitTest(double x, double y) {
  auto inside = [x, y](const LockControlRow& row) {
    return x >= row.left && x < row.left + row.width && y >= row.top && y < row.top + row.height;
  };
  // The pictures and the box first: they lie in front of every label.
  for (bool windowed : {true, false})
    for (const LockControlRow& row : kLockControls)
      if (IsWindowed(row) == windowed && inside(row)) return row.id;
  // DummyL spans 6255 by 975 twips, covering the whole client area, so only points outside it get
  // here.
  return std::nullopt;
}

}  // namespace velmora
