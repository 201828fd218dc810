#include "bar/dispatch.h"

namespace velmora {

namespace {
using C = Command;
using I = Input;
using W = When;
constexpr std::optional<ControlId> kSurface = std::nullopt;

constexpr DispatchRow kRows[] = {
    {I::ButtonDown, ControlId::Pic1, W::RightPressed, C::OpenPopUpMenu1},
    {I::DoubleClick, ControlId::Pic1, W::Always, C::Pic1DblClick},
    {I::Move, ControlId::Pic1, W::LeftAloneHeld, C::StartMove},
    {I::Move, kSurface, W::LeftAloneHeldStickOff, C::StartMove},
    {I::Move, ControlId::DateL, W::LeftAloneHeldStickOff, C::StartMove},
    {I::ButtonDown, ControlId::DateL, W::RightPressed, C::OpenPopUpLanchar},
    {I::ButtonDown, ControlId::DummuLabel1, W::RightPressed, C::OpenPopupPlayer},
    {I::ButtonDown, ControlId::LengthB, W::Always, C::SeekPress},
    {I::ButtonDown, ControlId::LengthF, W::Always, C::SeekPress},
    {I::Move, ControlId::LengthB, W::Always, C::SeekMove},
    {I::Move, ControlId::LengthF, W::Always, C::SeekMove},
    {I::ButtonUp, ControlId::LengthB, W::Always, C::SeekRelease},
    {I::ButtonUp, ControlId::LengthF, W::Always, C::SeekRelease},
    {I::Click, ControlId::BGML, W::Always, C::BGMLClick},
    {I::Click, ControlId::BGML2, W::Always, C::BGMLClick},
    {I::ButtonDown, ControlId::CBC, W::LeftPressed, C::OpenPopupClipCopy},
    {I::Click, ControlId::EL, W::Always, C::ELClick},
    {I::Click, ControlId::Picture1, W::Always, C::Picture1Click},
};

bool Holds(When when, int buttons, bool stick) {
  switch (when) {
    case W::Always: return true;
    case W::LeftPressed: return buttons == kLeft;
    case W::RightPressed: return buttons == kRight;
    case W::LeftAloneHeld: return buttons == kLeft;
    case W::LeftAloneHeldStickOff: return buttons == kLeft && !stick;
  }
  return false;
}
}  // namespace

const std::span<const DispatchRow> kBarDispatch{kRows};

std::optional<Command> Dispatch(Input input, std::optional<ControlId> where, int buttons,
                                bool stick) {
  for (const DispatchRow& row : kRows)
    if (row.input == input && row.where == where && Holds(row.when, buttons, stick))
      return row.command;
  return std::nullopt;
}

std::optional<Command> DispatchKey(int keyCode) {
  switch (keyCode) {
    case 116: return C::mnuScreanSaver;  // F5
    case 118: return C::mnuSuspend;      // F7
    default: return std::nullopt;
  }
}

bool HandlesDoubleClick(std::optional<ControlId> where) {
  for (const DispatchRow& row : kRows)
    if (row.input == I::DoubleClick && row.where == where) return true;
  return false;
}

}  // namespace velmora
