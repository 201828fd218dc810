#pragma once
// The lock window's engage/disengage rules without the window: which state
// the lock is in, what moves it on, and what the window is to do about it.
// The window feeds it what happened and carries out the answer in order.
//
//   Closed --Shown--> Opening --MessageRead--> Free --Tick--> Confined
//                        |                       |               |
//              SettingsUnreadable        CheckResult (right), Close, Destroyed,
//                        v               SessionEnded: disengage
//                     Closed                     v
//                                             Closed
//
// An unlock attempt runs beside Free or Confined: from CheckStarted until its
// result comes back the lock is checking, and takes no other attempt.
#include <cstdint>
#include <vector>

namespace velmora {

enum class LockState : std::uint8_t {
  Closed,
  Opening,   // shown, the settings being read
  Free,      // locked, until the first tick
  Confined,  // locked, the pointer held
};

enum class LockInput : std::uint8_t {
  Shown,               // the window is made; the opening begins
  MessageRead,         // the message came from the settings
  SettingsUnreadable,  // it did not: the start failed
  Tick,                // Sec1T, with what the window found
  FrontRequested,      // opened again while up
  KeyboardLost,        // the window or the box lost the keyboard to a window not the lock's own
  KeyboardDue,         // the moment to take it back, once that change is over
  Activated,           // activated or deactivated: the system may have dropped the clip
  DisplayChanged,
  UnlockRequested,     // the keyhole, or Enter in the box
  PasswordUnreadable,  // the attempt could not read the password line
  CheckStarted,        // the typed text and the line went to the check
  CheckResult,         // a check's answer: `attempt`, `unlocked`
  SessionEnded,
  Close,               // closes the lock whatever its state
  Destroyed,           // the window is going, whoever destroys it
};

// What a tick found before the lock does anything: for each thing the lock
// holds, whether it holds it still. The window looks; the machine says what
// to put back, so that a tick that finds everything in place moves nothing.
struct LockScene {
  bool shown = true;          // visible
  bool onTop = true;          // topmost, and no shown window but its own above it
  bool inFront = true;        // the foreground window is the lock or one of its own (its message box)
  bool holdsKeyboard = true;  // the focus is in the password box, or in a message box of its own
  // The system reports the clip the lock wants where it stands: a window
  // moved from its place wants another one, so this also tells of a move.
  bool clipped = true;
  bool pointerInside = true;  // the pointer is inside the clip rectangle
  friend bool operator==(const LockScene&, const LockScene&) = default;
};

struct LockEvent {
  LockInput input;
  unsigned attempt = 0;   // CheckResult: the attempt it answers
  bool unlocked = false;  // CheckResult: the password was right
  LockScene scene{};      // Tick: what the window found
};

enum class LockAction : std::uint8_t {
  RaiseTopmost,        // topmost and shown, keeping place and size
  CreateTips,          // only once topmost (a pop-up made earlier can pin it, Wine)
  TakeKeyboard,        // front, and the focus into the password box
  TakeKeyboardLater,   // post KeyboardDue
  RetakeKeyboard,      // TakeKeyboard unless a message box of the lock's own has it
  SetSaverFlag,
  ClearSaverFlag,
  ReportSettingsError, // the message box: a modal loop, after which only CloseLock comes
  HookKeyboard,
  Unhook,
  ConfineCursor,       // move the pointer to the middle and clip it
  KeepConfined,        // clip again, and bring the pointer back when it got out
  ReleaseCursor,
  ShowAgain,           // shown again if something hid it
  Retopmost,           // topmost afresh: a window mapped later shows above it (Wine)
  Centre,
  StopTimer,
  ReadPassword,        // read the password line, then CheckStarted or PasswordUnreadable
  UpdatePointer,       // the wait pointer while checking, the usual one after
  ShowWrongPassword,
  Beep,
  EndProgram,
  CloseLock,           // feed Close afresh: whatever ran before may have changed the state
  Destroy,             // destroy the window, if it is still there
};

using LockActions = std::vector<LockAction>;

class LockMachine {
 public:
  LockActions Feed(const LockEvent& e);
  LockActions Feed(LockInput input) { return Feed(LockEvent{input}); }

  LockState State() const { return state_; }
  bool Locked() const { return state_ == LockState::Free || state_ == LockState::Confined; }
  bool Checking() const { return checking_; }
  // The attempt under way, or the last one.
  unsigned Attempt() const { return attempt_; }
  // No one hides a lock that is up.
  bool RefusesHide() const { return Locked(); }

 private:
  void Disengage(LockActions& out);
  void PutBack(const LockScene& found, LockActions& out);

  LockState state_ = LockState::Closed;
  bool checking_ = false;
  bool flagSet_ = false;
  unsigned attempt_ = 0;
};

}  // namespace velmora
