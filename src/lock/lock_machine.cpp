#include "lock/lock_machine.h"

namespace velmora {

using A = LockAction;

// Whatever way the lock goes, the keyboard, the pointer and the screen-saver
// flag are given back; twice is harmless.
void LockMachine::Disengage(LockActions& out) {
  if (state_ == LockState::Closed) return;
  out.push_back(A::StopTimer);
  if (Locked()) out.insert(out.end(), {A::Unhook, A::ReleaseCursor});
  if (flagSet_) out.push_back(A::ClearSaverFlag);
  checking_ = false;  // a result still on its way is dropped
  flagSet_ = false;
  state_ = LockState::Closed;
}

// Other programs can hide the window, move or lower it, take the keyboard
// or the clip: the timer stays on and puts back what it found taken, and
// only that, since every move costs (under Wine each trip out of the topmost
// band and back makes its X driver read the cursor resources again).
void LockMachine::PutBack(const LockScene& found, LockActions& out) {
  if (!found.shown) out.push_back(A::ShowAgain);
  // A window of another program that took the front was shown or clicked:
  // Wine shows it over the lock whatever the order says, until the lock
  // moves in the topmost band.
  if (!found.onTop || !found.inFront) out.push_back(A::Retopmost);
  if (!found.inFront || !found.holdsKeyboard) out.push_back(A::TakeKeyboard);
  // What the system reports of the clip can look right while it holds
  // nothing (Wine, after a menu mode): a pointer found outside says so. It
  // is not set again blindly: under Wine a clip costs about five times
  // what all the tick's questions cost. Keeping it centres the lock first.
  if (!found.clipped || !found.pointerInside) out.push_back(A::KeepConfined);
}

LockActions LockMachine::Feed(const LockEvent& e) {
  LockActions out;
  switch (e.input) {
    case LockInput::Shown:
      if (state_ != LockState::Closed) break;
      state_ = LockState::Opening;
      flagSet_ = true;
      out = {A::RaiseTopmost, A::CreateTips, A::TakeKeyboard, A::SetSaverFlag};
      break;
    case LockInput::MessageRead:
      if (state_ != LockState::Opening) break;
      state_ = LockState::Free;
      out = {A::HookKeyboard};
      break;
    case LockInput::SettingsUnreadable:
      if (state_ != LockState::Opening) break;
      out = {A::ReportSettingsError, A::CloseLock};
      break;
    case LockInput::Tick:
      if (state_ == LockState::Free) {
        state_ = LockState::Confined;
        out = {A::ConfineCursor, A::TakeKeyboard};
      } else if (state_ == LockState::Confined) {
        PutBack(e.scene, out);
      }
      break;  // in a modal loop of the opening: not locked yet
    case LockInput::FrontRequested:
      if (state_ != LockState::Closed) out = {A::RaiseTopmost, A::TakeKeyboard};
      break;
    case LockInput::KeyboardLost:
      if (Locked()) out = {A::TakeKeyboardLater};
      break;
    case LockInput::KeyboardDue:
      if (Locked()) out = {A::RetakeKeyboard};
      break;
    case LockInput::Activated:
      if (state_ == LockState::Confined) out = {A::KeepConfined};
      break;
    case LockInput::DisplayChanged:
      if (Locked()) out.push_back(A::Centre);
      if (state_ == LockState::Confined) out.push_back(A::KeepConfined);
      break;
    case LockInput::UnlockRequested:
      if (Locked() && !checking_) out = {A::ReadPassword};
      break;
    case LockInput::PasswordUnreadable:
      // The lock stays exactly as it was: held pointer, status, typed text.
      if (Locked() && !checking_) out = {A::ReportSettingsError};
      break;
    case LockInput::CheckStarted:
      if (!Locked() || checking_) break;
      checking_ = true;
      ++attempt_;
      out = {A::UpdatePointer};
      break;
    case LockInput::CheckResult:
      // Closed meanwhile, or an earlier attempt's: it means nothing now.
      if (!checking_ || e.attempt != attempt_) break;
      checking_ = false;
      if (e.unlocked) out = {A::UpdatePointer, A::CloseLock};
      else out = {A::UpdatePointer, A::ShowWrongPassword, A::Beep};
      break;
    case LockInput::SessionEnded:
      // Everything given back at once (the process may be ended without
      // another message), then the program ends.
      if (state_ == LockState::Closed) break;
      Disengage(out);
      out.insert(out.end(), {A::EndProgram, A::CloseLock});
      break;
    case LockInput::Close:
      Disengage(out);
      out.push_back(A::Destroy);
      break;
    case LockInput::Destroyed:
      Disengage(out);
      break;
  }
  return out;
}

}  // namespace velmora
