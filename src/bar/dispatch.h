#pragma once
// Which input on which control of the bar runs which command.
#include <optional>
#include <span>

#include "bar/bar_layout.h"
#include "bar/commands.h"

namespace velmora {

enum class Input : std::uint8_t { ButtonDown, ButtonUp, Move, Click, DoubleClick };

// Mouse buttons as a bit set, as a control's event reports them.
enum Buttons : int { kLeft = 1, kRight = 2, kMiddle = 4 };

enum class When : std::uint8_t {
  Always,
  LeftPressed,              // the pressed button is the left one
  RightPressed,             // the pressed button is the right one
  LeftAloneHeld,            // during a move, exactly the left button is down
  LeftAloneHeldStickOff,    // as above, and the stick setting is off
};

struct DispatchRow {
  Input input;
  std::optional<ControlId> where;  // nullopt: the bar's own surface
  When when;
  Command command;
};

extern const std::span<const DispatchRow> kBarDispatch;

// `buttons` is the pressed button for ButtonDown/ButtonUp/Click, the held set for Move.
std::optional<Command> Dispatch(Input input, std::optional<ControlId> where, int buttons,
                                bool stick);

// Keys seen while the bar is active, whatever modifiers are held.
std::optional<Command> DispatchKey(int keyCode);

// Whether a control reacts to a double-click at all; others take it as a press.
bool HandlesDoubleClick(std::optional<ControlId> where);

}  // namespace velmora
