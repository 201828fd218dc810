/*
 * Maps a mouse input on a control, or a key, to a command, and leaves running it to the caller.
 * Dispatch takes the first row of kRows whose input, place and condition all fit. Default actions
 * from the accessible object pass through it too, so a changed row affects them as well.
 */
#include "bar/dispatch.h"

namespace velmora {

namespace {
using I = Input;
using W = When;
// Equals only another empty place, so a surface row is no wildcard: a move over LL matches
// nothing.
constexpr std::optional<ControlId> kSurface = std::nullopt;

constexpr DispatchRow kRows[] = {
    {I::ButtonDown, ControlId::Pic1, W::RightPressed, Command::OpenPopUpMenu1},
    {I::DoubleClick, ControlId::Pic1, W::Always, Command::Pic1DblClick},
    {I::Move, ControlId::Pic1, W::LeftAloneHeld, Command::StartMove},
    {I::Move, kSurface, W::LeftAloneHeldStickOff, Command::StartMove},
    {I::Move, ControlId::DateL, W::LeftAloneHeldStickOff, Command::StartMove},
    {I::ButtonDown, ControlId::DateL, W::RightPressed, Command::OpenPopUpLanchar},
    {I::ButtonDown, ControlId::DummuLabel1, W::RightPressed, Command::OpenPopupPlayer},
    {I::ButtonDown, ControlId::LengthB, W::Always, Command::SeekPress},
    {I::ButtonDown, ControlId::LengthF, W::Always, Command::SeekPress},
    {I::Move, ControlId::LengthB, W::Always, Command::SeekMove},
    {I::Move, ControlId::LengthF, W::Always, Command::SeekMove},
    {I::ButtonUp, ControlId::LengthB, W::Always, Command::SeekRelease},
    {I::ButtonUp, ControlId::LengthF, W::Always, Command::SeekRelease},
    {I::Click, ControlId::BGML, W::Always, Command::BGMLClick},
    {I::Click, ControlId::BGML2, W::Always, Command::BGMLClick},
    {I::ButtonDown, ControlId::CBC, W::LeftPressed, Command::OpenPopupClipCopy},
    {I::Click, ControlId::EL, W::Always, Command::ELClick},
    {I::Click, ControlId::Picture1, W::Always, Command::Picture1Click},
};

// The tests compare the whole value, not single bits: left and right held together are 3, which
// fits neither button, so no move starts.
bool ConditionMet(When when, int buttons, bool stick) {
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
  // With stick on, a left drag on DateL fails its condition and the scan ends in nullopt; on Pic1
  // it still gives StartMove.
  for (const DispatchRow& row : kRows)
    if (row.input == input && row.where == where && ConditionMet(row.when, buttons, stick))
      return row.command;
  return std::nullopt;
}

std::optional<Command> DispatchKey(int keyCode) {
  switch (keyCode) {
    case 116: return Command::mnuScreanSaver;  // F5
    case 118: return Command::mnuSuspend;      // F7
    default: return std::nullopt;
  }
}

// Read from the same table, so a new DoubleClick row takes effect here by itself.
bool HandlesDoubleClick(std::optional<ControlId> where) {
  for (const DispatchRow& row : kRows)
    if (row.input == I::DoubleClick && row.where == where) return true;
  return false;
}

}  // namespace velmora
