#pragma once
// What a screen reader is told about a window that draws its own controls:
// one row per control, in reading order. Portable, so the rows a window
// builds can be checked without a screen.
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

enum class AccessRole : std::uint8_t { PushButton, StaticText, ProgressBar, Text };

enum AccessState : std::uint32_t {
  kAccessNone = 0,
  kAccessInvisible = 1,    // the window shows none of it now
  kAccessProtected = 2,    // a password: its value is never told
  kAccessUnavailable = 4,  // shown, but it runs nothing now
  kAccessFocusable = 8,    // the keyboard can stop on it
  kAccessFocused = 16,     // it has the keyboard now
};

struct AccessRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // client pixels
  bool operator==(const AccessRect&) const = default;
};

// The default action of a control a click presses, as a reader names it.
inline constexpr const char* kPressAction = "押す";

struct AccessRow {
  AccessRect rect;
  std::string name;    // UTF-8
  AccessRole role = AccessRole::StaticText;
  std::uint32_t state = kAccessNone;
  std::string action;  // UTF-8 default action; empty for none
  std::string value;   // UTF-8; empty for none
  std::string shortcut;  // the key that runs it from anywhere ("F5"); empty for none
  bool operator==(const AccessRow&) const = default;
};

enum class AccessEventKind : std::uint8_t { NameChange, ValueChange, Show, Hide };

struct AccessEvent {
  AccessEventKind kind;
  int child;  // 1-based, as the system numbers children
  bool operator==(const AccessEvent&) const = default;
};

// What to announce going from `before` to `after` (same controls, same
// order). Values are announced only when `valueDue`, so a moving position
// is told at the pace the caller chooses; an unchanged row says nothing.
std::vector<AccessEvent> AccessChanges(const std::vector<AccessRow>& before, const std::vector<AccessRow>& after,
                                       bool valueDue);

// The 1-based focused child, 0 for none.
int AccessFocusedChild(const std::vector<AccessRow>& rows);

// The 1-based child at a client point, 0 for none; invisible rows are skipped.
int AccessChildAt(const std::vector<AccessRow>& rows, int x, int y);

}  // namespace velmora
