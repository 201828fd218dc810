#include "lock/lock_machine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace velmora {
namespace {

using A = LockAction;
using I = LockInput;
using S = LockState;

std::string Name(LockAction a) {
  static const char* const names[] = {
      "RaiseTopmost", "CreateTips", "TakeKeyboard", "TakeKeyboardLater", "RetakeKeyboard",
      "SetSaverFlag", "ClearSaverFlag", "ReportSettingsError", "HookKeyboard", "Unhook", "ConfineCursor",
      "KeepConfined", "ReleaseCursor", "ShowAgain", "Retopmost", "Centre", "StopTimer", "ReadPassword",
      "UpdatePointer", "ShowWrongPassword", "Beep", "EndProgram", "CloseLock", "Destroy",
  };
  return names[static_cast<int>(a)];
}

// An empty list gives an empty string, which is how the tests below write that an input asks for
// nothing.
std::string Names(const LockActions& actions) {
  std::string out;
  for (LockAction a : actions) out += (out.empty() ? "" : " ") + Name(a);
  return out;
}

// Where a case starts from, reached the way the window gets there.
enum class From { Closed, Opening, Free, Confined, FreeChecking, ConfinedChecking };

// Feeds real inputs instead of setting a state, so the start points rely on the transitions tested
// below: for ConfinedChecking, Shown leads to Opening, MessageRead to Free, Tick to Confined, and
// CheckStarted begins the check. MessageRead must come before Tick, because a tick while Opening
// changes nothing. The actions returned on the way are dropped.
LockMachine At(From from) {
  LockMachine m;
  auto feed = [&m](std::initializer_list<LockInput> inputs) {
    for (LockInput i : inputs) m.Feed(i);
  };
  switch (from) {
    case From::Closed: break;
    case From::Opening: feed({I::Shown}); break;
    case From::Free: feed({I::Shown, I::MessageRead}); break;
    case From::Confined: feed({I::Shown, I::MessageRead, I::Tick}); break;
    case From::FreeChecking: feed({I::Shown, I::MessageRead, I::CheckStarted}); break;
    case From::ConfinedChecking: feed({I::Shown, I::MessageRead, I::Tick, I::CheckStarted}); break;
  }
  return m;
}

// Indexed by the value of From, so both lists must keep the same order.
const char* const kFromNames[] = {"Closed", "Opening", "Free", "Confined", "FreeChecking", "ConfinedChecking"};

TEST(LockMachine, EachInputMovesTheLockAndAsksTheWindowForItsPart) {
  // A result for the attempt under way (the first one).
  const LockEvent right{I::CheckResult, 1, true}, wrong{I::CheckResult, 1, false};
  const struct {
    From from;
    LockEvent event;
    LockState after;
    const char* actions;
  } cases[] = {
      {From::Closed, {I::Shown}, S::Opening, "RaiseTopmost CreateTips TakeKeyboard SetSaverFlag"},
      {From::Opening, {I::Shown}, S::Opening, ""},
      {From::Opening, {I::MessageRead}, S::Free, "HookKeyboard"},
      {From::Free, {I::MessageRead}, S::Free, ""},
      // A failed start: the message first, then the close decides from then.
      {From::Opening, {I::SettingsUnreadable}, S::Opening, "ReportSettingsError CloseLock"},
      {From::Free, {I::SettingsUnreadable}, S::Free, ""},
      // The first tick confines once; later ones put back what others took.
      {From::Opening, {I::Tick}, S::Opening, ""},
      {From::Free, {I::Tick}, S::Confined, "ConfineCursor TakeKeyboard"},
      {From::FreeChecking, {I::Tick}, S::Confined, "ConfineCursor TakeKeyboard"},
      {From::Confined, {I::Tick}, S::Confined, ""},  // found all in place: see the scenes below
      {From::Closed, {I::Tick}, S::Closed, ""},
      {From::Opening, {I::FrontRequested}, S::Opening, "RaiseTopmost TakeKeyboard"},
      {From::Confined, {I::FrontRequested}, S::Confined, "RaiseTopmost TakeKeyboard"},
      {From::Closed, {I::FrontRequested}, S::Closed, ""},
      // The keyboard comes back only while locked; the clip only while held.
      {From::Opening, {I::KeyboardLost}, S::Opening, ""},
      {From::Free, {I::KeyboardLost}, S::Free, "TakeKeyboardLater"},
      {From::Confined, {I::KeyboardDue}, S::Confined, "RetakeKeyboard"},
      {From::Closed, {I::KeyboardDue}, S::Closed, ""},
      {From::Free, {I::Activated}, S::Free, ""},
      {From::Confined, {I::Activated}, S::Confined, "KeepConfined"},
      {From::Opening, {I::DisplayChanged}, S::Opening, ""},
      {From::Free, {I::DisplayChanged}, S::Free, "Centre"},
      {From::Confined, {I::DisplayChanged}, S::Confined, "Centre KeepConfined"},
      // One attempt at a time, and only while locked.
      {From::Opening, {I::UnlockRequested}, S::Opening, ""},
      {From::Free, {I::UnlockRequested}, S::Free, "ReadPassword"},
      {From::Confined, {I::UnlockRequested}, S::Confined, "ReadPassword"},
      {From::ConfinedChecking, {I::UnlockRequested}, S::Confined, ""},
      {From::Confined, {I::PasswordUnreadable}, S::Confined, "ReportSettingsError"},
      {From::Confined, {I::CheckStarted}, S::Confined, "UpdatePointer"},
      {From::ConfinedChecking, {I::CheckStarted}, S::Confined, ""},
      {From::ConfinedChecking, right, S::Confined, "UpdatePointer CloseLock"},
      {From::FreeChecking, wrong, S::Free, "UpdatePointer ShowWrongPassword Beep"},
      {From::Confined, right, S::Confined, ""},  // nothing was asked
      {From::ConfinedChecking, {I::CheckResult, 2, true}, S::Confined, ""},
      // Every way out gives back exactly what the lock took by then.
      {From::Closed, {I::Close}, S::Closed, "Destroy"},
      {From::Opening, {I::Close}, S::Closed, "StopTimer ClearSaverFlag Destroy"},
      {From::Free, {I::Close}, S::Closed, "StopTimer Unhook ReleaseCursor ClearSaverFlag Destroy"},
      {From::ConfinedChecking, {I::Close}, S::Closed, "StopTimer Unhook ReleaseCursor ClearSaverFlag Destroy"},
      {From::Confined, {I::Destroyed}, S::Closed, "StopTimer Unhook ReleaseCursor ClearSaverFlag"},
      {From::Closed, {I::Destroyed}, S::Closed, ""},
      {From::Confined, {I::SessionEnded}, S::Closed,
       "StopTimer Unhook ReleaseCursor ClearSaverFlag EndProgram CloseLock"},
      {From::Opening, {I::SessionEnded}, S::Closed, "StopTimer ClearSaverFlag EndProgram CloseLock"},
      {From::Closed, {I::SessionEnded}, S::Closed, ""},
  };
  for (const auto& c : cases) {
    LockMachine m = At(c.from);
    EXPECT_EQ(Names(m.Feed(c.event)), c.actions)
        << kFromNames[static_cast<int>(c.from)] << " input " << static_cast<int>(c.event.input);
    EXPECT_EQ(m.State(), c.after) << kFromNames[static_cast<int>(c.from)] << " input "
                                  << static_cast<int>(c.event.input);
  }
}

// The ticks of a confined lock, each with what the window found: only what
// was taken is put back, and a lock nobody touched is moved by nothing.
TEST(LockMachine, EachTickPutsBackWhatItFoundTakenAndOnlyThat) {
  const auto lost = [](bool LockScene::*what) {
    LockScene s;
    s.*what = false;
    return s;
  };
  LockScene focusInLock = lost(&LockScene::holdsKeyboard);  // in front, the focus off the box
  LockScene everything{false, false, false, false, false, false};
  const struct {
    const char* scene;
    LockScene found;
    const char* actions;
  } cases[] = {
      {"nothing changed", LockScene{}, ""},
      {"hidden", lost(&LockScene::shown), "ShowAgain"},
      {"lowered", lost(&LockScene::onTop), "Retopmost"},
      // Another program's window took the front: shown or clicked, so on the
      // screen (Wine) it may lie over the lock too.
      {"another window in front", lost(&LockScene::inFront), "Retopmost TakeKeyboard"},
      {"the focus off the box", focusInLock, "TakeKeyboard"},
      // Gone, or the window moved: the clip it wants is another.
      {"the clip gone or moved", lost(&LockScene::clipped), "KeepConfined"},
      // The clip reads right but holds nothing (Wine): the pointer got out.
      {"pointer out", lost(&LockScene::pointerInside), "KeepConfined"},
      {"everything", everything, "ShowAgain Retopmost TakeKeyboard KeepConfined"},
  };
  // What moves a window, the focus or the pointer.
  const LockAction moves[] = {A::RaiseTopmost, A::TakeKeyboard, A::RetakeKeyboard, A::ConfineCursor,
                              A::KeepConfined, A::ShowAgain,    A::Retopmost,      A::Centre};
  for (const auto& c : cases) {
    LockMachine m = At(From::Confined);
    LockEvent tick{I::Tick};
    tick.scene = c.found;
    const LockActions actions = m.Feed(tick);
    EXPECT_EQ(Names(actions), c.actions) << c.scene;
    EXPECT_EQ(m.State(), S::Confined) << c.scene;
    if (c.found == LockScene{}) {
      for (LockAction a : actions)
        for (LockAction move : moves) EXPECT_NE(a, move) << c.scene << ": " << Name(a);
    }
  }
  // The first tick confines whatever it found: nothing is held yet to compare.
  LockMachine m = At(From::Free);
  LockEvent first{I::Tick};
  first.scene = everything;
  EXPECT_EQ(Names(m.Feed(first)), "ConfineCursor TakeKeyboard");
}

TEST(LockMachine, AWrongPasswordThenTheRightOneCloses) {
  LockMachine m = At(From::Confined);
  ASSERT_EQ(Names(m.Feed(I::UnlockRequested)), "ReadPassword");
  // CheckStarted, not UnlockRequested, begins the attempt whose number Attempt() then gives; a
  // result with no attempt under way is dropped.
  m.Feed(I::CheckStarted);
  EXPECT_TRUE(m.Checking());
  EXPECT_EQ(Names(m.Feed({I::CheckResult, m.Attempt(), false})), "UpdatePointer ShowWrongPassword Beep");
  // A wrong answer ends the attempt but not the lock, so the next request gets ReadPassword again
  // instead of being ignored as during a check.
  EXPECT_FALSE(m.Checking());
  EXPECT_EQ(m.State(), S::Confined);

  ASSERT_EQ(Names(m.Feed(I::UnlockRequested)), "ReadPassword");
  m.Feed(I::CheckStarted);
  EXPECT_EQ(Names(m.Feed({I::CheckResult, m.Attempt(), true})), "UpdatePointer CloseLock");
  // The right answer only asks for CloseLock. What the lock took is given back when Close arrives,
  // so the window has to feed that input.
  EXPECT_EQ(Names(m.Feed(I::Close)), "StopTimer Unhook ReleaseCursor ClearSaverFlag Destroy");
  EXPECT_EQ(m.State(), S::Closed);
}

TEST(LockMachine, AnswerOfAnEarlierOpeningMeansNothingToTheNextOne) {
  LockMachine m = At(From::Confined);
  m.Feed(I::CheckStarted);
  // Numbers must not start over after Close. If they did, the second opening's check would be
  // attempt 1 again, and the old right answer would ask for CloseLock on the new lock.
  const unsigned first = m.Attempt();
  m.Feed(I::Close);  // the bar went while the check ran
  for (LockInput i : {I::Shown, I::MessageRead, I::CheckStarted}) m.Feed(i);
  ASSERT_TRUE(m.Checking());
  EXPECT_EQ(Names(m.Feed({I::CheckResult, first, true})), "");
  // Dropping the old answer must leave the running check under way, or its own answer would be
  // dropped too.
  EXPECT_TRUE(m.Checking());
  EXPECT_EQ(m.State(), S::Free);
}

TEST(LockMachine, AnAnswerAfterTheCloseIsDropped) {
  LockMachine m = At(From::FreeChecking);
  // Taken while the check still runs, so the late result below carries the real number of that
  // attempt.
  const unsigned attempt = m.Attempt();
  m.Feed(I::Destroyed);
  EXPECT_FALSE(m.Checking());
  EXPECT_EQ(Names(m.Feed({I::CheckResult, attempt, false})), "");
}

// A failed start shows its message in a modal loop, in which the bar can go
// and close the lock; the close that follows gives nothing back twice.
TEST(LockMachine, AFailedStartClosedMeanwhileGivesBackOnce) {
  LockMachine m = At(From::Opening);
  ASSERT_EQ(Names(m.Feed(I::SettingsUnreadable)), "ReportSettingsError CloseLock");
  // Unhook and ReleaseCursor are absent because the lock never got past Opening: the hook comes
  // with MessageRead, and the cursor is confined at the first tick after it.
  EXPECT_EQ(Names(m.Feed(I::Close)), "StopTimer ClearSaverFlag Destroy");  // during the message box
  EXPECT_EQ(Names(m.Feed(I::Close)), "Destroy");                           // the CloseLock after it
  // Close on a closed machine still asks for Destroy, but Destroyed must not, since it reports
  // that the window is already gone.
  EXPECT_EQ(Names(m.Feed(I::Destroyed)), "");
}

}  // namespace
}  // namespace velmora
