#pragma once
// What a screen reader is told of the lock window: its message as the
// window's own name, and one row per control a user deals with, in reading
// order (the message, the password box, the keyhole, the screen-saver icon,
// the status line). The password box is only ever named, never read out.
#include <optional>
#include <string>
#include <vector>

#include "lock/lock_layout.h"
#include "platform/accessible_rows.h"

namespace velmora {

inline constexpr const char* kLockPasswordName = "パスワード";

struct LockAccessView {
  int dpi = 96;
  std::string message;  // MessageL's caption
  std::string status;   // StatusL's caption
};

std::vector<AccessRow> LockAccessRows(const LockAccessView& view);

// The control whose click the 1-based child's default action runs, if any.
std::optional<LockControl> LockPressOf(int child);
// The 1-based child that tells of `id`; 0 when no child does.
int LockChildOf(LockControl id);

}  // namespace velmora
