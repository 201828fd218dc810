// What a screen reader is told of the lock window and may do there: the
// message as the window's name, the rows of lock_accessible, the icons'
// default actions as their clicks. The typed password itself is the box's
// guard's (platform/secret_edit_win).
#include "lock/lock_accessible.h"
#include "lock/zari_vevo_win.h"

namespace velmora {

void ZariVevo::CreateAccessibility() {
  access_ = std::make_unique<AccessibleWindow>([this] { return AccessRows(); }, [this](int child) { Press(child); });
  access_->SetName([this] { return Caption(LockControl::MessageL); });
  // The box is a real edit: the system's object tells its role and that it is
  // protected, and keeps its value; only the name is the lock's, as the label
  // is painted and no window the system could find.
  boxAccess_ = std::make_unique<AccessibleWindow>([] { return std::vector<AccessRow>{}; }, nullptr);
  boxAccess_->SetName([] { return std::string(kLockPasswordName); });
  access_->Announce(hwnd(), false);  // takes note of the layout's captions
}

std::vector<AccessRow> ZariVevo::AccessRows() const {
  return LockAccessRows({dpi_, Caption(LockControl::MessageL), Caption(LockControl::StatusL)});
}

// Posted back by the reader's call and run here, like a click, under the
// lock's own rules.
void ZariVevo::Press(int child) {
  if (const std::optional<LockControl> id = LockPressOf(child); id && IsOpen()) Click(*id);
}

}  // namespace velmora
