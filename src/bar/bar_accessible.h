#pragma once
// The bar as a screen reader meets it: its eight controls in the order of
// the strip, from the layout table and what the bar shows now.
#include <string>
#include <vector>

#include "bar/dispatch.h"
#include "platform/accessible_rows.h"

namespace velmora {

struct BarAccessView {
  int dpi = 96;
  int clientWidthPx = 0;  // the mode's cut: controls beyond it are hidden
  std::string date;       // the date label's text
  std::string title;      // the music label's text
  std::string musicTip;   // the music icon's tool tip, set by the tick
  double position = 0, duration = 0;  // seconds
  bool disabled = false;  // locked, or a dialog holds the bar
  int focus = 0;          // the child with the keyboard; 0 while the bar has it not
};

enum BarChild : int { kLogoChild = 1, kDateChild, kMusicChild, kClipChild, kLockChild, kSaverChild, kTitleChild, kSeekChild };

inline constexpr const char* kOpenMenuAction = "メニューを開く";

std::vector<AccessRow> BarAccessRows(const BarAccessView& view);

// What a child's default action presses: the input a user's click or
// right-click on it gives, for the bar's own dispatch to judge.
struct BarPress {
  Input input;
  ControlId where;
  int button;
};
std::optional<BarPress> PressOf(int child);

// "1:23 / 4:56": position and length, whole seconds; hours when a track has them.
std::string SeekValueText(double position, double duration);

}  // namespace velmora
