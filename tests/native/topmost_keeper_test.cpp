/*
 * Checks when a window counts as full screen and how TopmostKeeper moves the bar as the screen
 * changes. FakeWatcher plays the screen: it hands out stored window views, applies a step back or
 * a raise to its own bar, and logs each move. A Scene is a list of steps run against one keeper
 * and one fake, so a step starts from what the earlier ones left and their order matters. Each
 * step changes the fake, calls Check once, then compares the move, the returned wish for a second
 * look and the place.
 */
#include "bar/topmost_keeper.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr ScreenRect kMonitor{0, 0, 1280, 800};
constexpr ScreenRect kRightMonitor{1280, 0, 2560, 1024};

// A window of another program whose client area fills the monitor.
WindowView FullScreen(WindowId id = 0x10) {
  WindowView w;
  w.id = id;
  w.className = "VideoPlayer";
  w.visible = true;
  w.client = kMonitor;
  return w;
}

// Takes the window by value, so a change touches only this copy. Without a second argument it
// starts from FullScreen(), and a row then differs from a full-screen window just in the fields it
// sets.
template <class F>
WindowView With(F change, WindowView w = FullScreen()) {
  change(w);
  return w;
}

struct FullScreenCase {
  const char* what;
  WindowView window;
  ScreenRect monitor;
  bool fullScreen;
  friend void PrintTo(const FullScreenCase& c, std::ostream* os) { *os << c.what; }
};

class WhatCountsAsFullScreen : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(WhatCountsAsFullScreen, ByTheWindowsDescription) {
  EXPECT_EQ(IsFullScreen(GetParam().window, GetParam().monitor), GetParam().fullScreen);
}

// A window counts when its client area covers the monitor on all four sides. {-8, -31, 1288, 808}
// encloses {0, 0, 1280, 800} and passes, while a bottom of 799 or a left of 1 fails. Class names
// must match in full: WorkerW is refused, WorkerWindow is not. Transparent and layered exclude a
// window only together, since the pair is what makes it click-through. An empty monitor must give
// false, although a comparison of the sides alone would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Table, WhatCountsAsFullScreen,
    ::testing::Values(
        FullScreenCase{"a borderless window exactly on the monitor", FullScreen(), kMonitor, true},
        FullScreenCase{"a topmost one", With([](WindowView& w) { w.topmost = true; }), kMonitor, true},
        FullScreenCase{"a client area larger than the monitor",
                       With([](WindowView& w) { w.client = {-8, -31, 1288, 808}; }), kMonitor, true},
        FullScreenCase{"one pixel short at the bottom",
                       With([](WindowView& w) { w.client.bottom = 799; }), kMonitor, false},
        FullScreenCase{"one pixel short at the left",
                       With([](WindowView& w) { w.client.left = 1; }), kMonitor, false},
        FullScreenCase{"maximised: the caption is inside the monitor",
                       With([](WindowView& w) { w.client = {0, 23, 1280, 800}; }), kMonitor, false},
        FullScreenCase{"a window of this program (the bar, the lock)",
                       With([](WindowView& w) { w.ours = true; }), kMonitor, false},
        FullScreenCase{"the desktop window", With([](WindowView& w) { w.desktop = true; }), kMonitor, false},
        FullScreenCase{"the wallpaper (Progman)",
                       With([](WindowView& w) { w.className = "Progman"; }), kMonitor, false},
        FullScreenCase{"a wallpaper layer (WorkerW)",
                       With([](WindowView& w) { w.className = "WorkerW"; }), kMonitor, false},
        FullScreenCase{"Wine's desktop class", With([](WindowView& w) { w.className = "#32769"; }), kMonitor,
                       false},
        FullScreenCase{"the task bar", With([](WindowView& w) { w.className = "Shell_TrayWnd"; }), kMonitor,
                       false},
        FullScreenCase{"another monitor's task bar",
                       With([](WindowView& w) { w.className = "Shell_SecondaryTrayWnd"; }), kMonitor, false},
        FullScreenCase{"a class name that only starts like the shell's",
                       With([](WindowView& w) { w.className = "WorkerWindow"; }), kMonitor, true},
        FullScreenCase{"invisible", With([](WindowView& w) { w.visible = false; }), kMonitor, false},
        FullScreenCase{"minimised", With([](WindowView& w) { w.minimised = true; }), kMonitor, false},
        FullScreenCase{"cloaked", With([](WindowView& w) { w.cloaked = true; }), kMonitor, false},
        FullScreenCase{"a click-through overlay (transparent and layered)",
                       With([](WindowView& w) { w.transparent = w.layered = true; }), kMonitor, false},
        FullScreenCase{"layered alone (a faded-in window still counts)",
                       With([](WindowView& w) { w.layered = true; }), kMonitor, true},
        FullScreenCase{"transparent alone", With([](WindowView& w) { w.transparent = true; }), kMonitor, true},
        FullScreenCase{"full screen on the other monitor",
                       With([](WindowView& w) { w.client = kRightMonitor; }), kMonitor, false},
        FullScreenCase{"spanning both monitors",
                       With([](WindowView& w) { w.client = {0, 0, 2560, 1024}; }), kRightMonitor, true},
        FullScreenCase{"the bar's monitor unknown (empty)", FullScreen(), ScreenRect{}, false},
        FullScreenCase{"no window at all", WindowView{}, kMonitor, false}));

TEST(ShowsItself, OnlyASeenWindowStandsForItsProgram) {
  EXPECT_TRUE(ShowsItself(FullScreen()));
  EXPECT_FALSE(ShowsItself(With([](WindowView& w) { w.visible = false; })));
  EXPECT_FALSE(ShowsItself(With([](WindowView& w) { w.minimised = true; })));
  EXPECT_FALSE(ShowsItself(With([](WindowView& w) { w.cloaked = true; })));
}

// A screen made of window views; records the bar's moves and what it was asked.
class FakeWatcher final : public WindowWatcher {
 public:
  // Gathers the cheap facts. A foreground with no stored view, such as 0 for the desktop, leaves
  // the rectangle and the state at their defaults.
  Glance Look() override {
    ++looks;
    Glance g;
    g.foreground = foreground;
    if (const auto it = windows.find(foreground); it != windows.end()) {
      g.foregroundRect = it->second.client;
      // 1 stands for visible and 2 for minimised, so minimising a visible window turns 1 into 3
      // and the glance differs although the foreground id is the same.
      g.foregroundState = (it->second.visible ? 1u : 0u) | (it->second.minimised ? 2u : 0u);
    }
    // Lifting the bar must show in the glance even though coveredBy stays as it is: with nothing
    // over the bar the value goes from 0 to 0x1000. The offset is larger than the ids used here,
    // so the sum cannot be mistaken for one of them.
    g.aboveBar = bar.coveredBy + (barRoseAbove ? 0x1000 : 0);
    g.barTopmost = bar.topmost;
    return g;
  }
  WindowView Describe(WindowId id) override {
    ++describes;
    const auto it = windows.find(id);
    // An unknown id gives a blank view, which the table above expects not to be full screen. A
    // scene can therefore close a window by setting the foreground to 0 and leave its view in the
    // map.
    return it == windows.end() ? WindowView{} : it->second;
  }
  WindowId TopWindowOfProcess(WindowId id) override {
    const auto it = processTop.find(id);
    return it == processTop.end() ? 0 : it->second;
  }
  BarView Bar() override { return bar; }
  bool BarAbove(WindowId) override { return barRoseAbove; }
  void StepBack() override {
    moves.push_back("back");
    // A step back also settles what a scene staged before it: the bar is no longer topmost, lifted
    // or covered. Without this the next quiet step would meet the same trouble again and could not
    // expect an empty move.
    bar.topmost = bar.atTop = barRoseAbove = false;
    bar.coveredBy = 0;
  }
  void Raise() override {
    moves.push_back("raise");
    bar.topmost = bar.atTop = true;
    bar.coveredBy = 0;
  }
  // Logged only: in the scenes that expect a refresh the bar is already topmost and uncovered, so
  // the fake has no state to change.
  void Refresh() override { moves.push_back("refresh"); }

  void Show(const WindowView& w) { windows[w.id] = w; }

  WindowId foreground = 0;
  std::map<WindowId, WindowView> windows;
  std::map<WindowId, WindowId> processTop;
  BarView bar{true, 0, true, kMonitor};
  bool barRoseAbove = false;  // something lifted the stepped-back bar over the full-screen window
  std::vector<std::string> moves;
  int looks = 0;
  int describes = 0;
};

// One step of a scene: what changes on the screen, the look, and what the
// bar must do then ("" for nothing).
struct Step {
  const char* what;
  std::function<void(FakeWatcher&)> change;
  Trigger trigger;
  std::string move;
  // What Check must return: true asks for a second look, which several scenes then play as a
  // FollowUp step.
  bool followUp = false;
  BarPlace place = BarPlace::OnTop;
  bool ticked = true;  // 常に手前に表示 at the look
};

struct Scene {
  const char* what;
  std::vector<Step> steps;
  friend void PrintTo(const Scene& s, std::ostream* os) { *os << s.what; }
};

WindowView Plain(WindowId id) {
  WindowView w;
  w.id = id;
  w.className = "Notepad";
  w.visible = true;
  w.client = {100, 100, 700, 500};
  return w;
}

WindowView Ours(WindowId id) {
  WindowView w = Plain(id);
  w.ours = true;
  w.className = "VelmoraBar";
  return w;
}

auto Front(WindowView w) {
  // The view is captured by value, because the step runs long after the table was built and the
  // argument is gone.
  return [w](FakeWatcher& s) {
    s.Show(w);
    s.foreground = w.id;
  };
}
auto Change(WindowId id, std::function<void(WindowView&)> f) {
  // The view is edited in place, so an earlier step must have shown the window; operator[] would
  // otherwise make a blank one under that id. The foreground stays as it is.
  return [id, f](FakeWatcher& s) { f(s.windows[id]); };
}
auto Nothing() {
  return [](FakeWatcher&) {};
}

// kVideo equals the default id of FullScreen(), so Change(kVideo, ...) reaches the window a scene
// put up with plain FullScreen().
constexpr WindowId kBar = 1, kVideo = 0x10, kNotepad = 0x20, kOther = 0x30;

// The bar starts topmost with its own window in front, as after start-up.
Step Start() {
  // This first look must make no move: the bar is already topmost and the window in front is its
  // own. The later steps then build on a known start.
  return {"start: the bar in front", Front(Ours(kBar)), Trigger::Timer, "", false, BarPlace::OnTop};
}

class Keeper : public ::testing::TestWithParam<Scene> {};

TEST_P(Keeper, MovesTheBarAsEachStepCallsFor) {
  // One fake and one keeper serve the whole scene, so the bar, the stored windows and the keeper's
  // memory carry over from step to step.
  FakeWatcher screen;
  TopmostKeeper keeper(screen);
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(step.what);
    screen.moves.clear();
    step.change(screen);
    const bool followUp = keeper.Check(step.trigger, step.ticked);
    const std::string moved = screen.moves.empty() ? "" : screen.moves.back();
    // Only the last move is compared with the step, so this line catches a Check that moves the
    // bar twice.
    EXPECT_LE(screen.moves.size(), 1u);
    EXPECT_EQ(moved, step.move);
    EXPECT_EQ(followUp, step.followUp);
    EXPECT_EQ(keeper.Place(), step.place);
  }
}

const auto T = Trigger::Timer;
const auto B = BarPlace::Behind;
const auto O = BarPlace::OnTop;

// A full-screen window in front sends the bar back; when it goes, the bar is raised and a
// follow-up is asked for. Where a window covers the bar without taking the foreground, each raise
// uncovers the bar and the next step covers it again: kOther is answered with a raise three times
// and left alone the fourth, while kVideo gets a fresh raise. The limit keeps two topmost programs
// from fighting over the top without end. While one of the program's own windows is in front, the
// bar is not moved.
INSTANTIATE_TEST_SUITE_P(
    Table, Keeper,
    ::testing::Values(
        Scene{"a full-screen window comes and goes",
              {Start(),
               {"a full-screen popup takes the foreground", Front(FullScreen()), T, "back", false, B},
               {"it stays: nothing more", Nothing(), T, "", false, B},
               {"again", Nothing(), T, "", false, B},
               {"it closes: the foreground is the desktop", [](FakeWatcher& s) { s.foreground = 0; }, T, "raise",
                true, O},
               {"the second look sets the screen right once more", Nothing(), Trigger::FollowUp, "refresh", false, O},
               {"then quiet", Nothing(), T, "", false, O}}},
        Scene{"a topmost full-screen window",
              {Start(),
               {"it takes the foreground", Front(With([](WindowView& w) { w.topmost = true; })), T, "back", false,
                B},
               {"it stays", Nothing(), T, "", false, B},
               {"it goes, another window in front", Front(Plain(kNotepad)), T, "raise", true, O}}},
        Scene{"a window made full screen and windowed again",
              {Start(),
               {"a window comes up: the screen is set right", Front(Plain(kNotepad)), T, "refresh", true, O},
               {"the follow-up", Nothing(), Trigger::FollowUp, "refresh", false, O},
               {"it is quiet", Nothing(), T, "", false, O},
               {"it goes full screen", Change(kNotepad, [](WindowView& w) { w.client = kMonitor; }), T, "back",
                false, B},
               {"windowed again", Change(kNotepad, [](WindowView& w) { w.client = {100, 100, 700, 500}; }), T,
                "raise", true, O}}},
        Scene{"minimised and restored",
              {Start(),
               {"full screen", Front(FullScreen()), T, "back", false, B},
               {"minimised, still the foreground", Change(kVideo, [](WindowView& w) { w.minimised = true; }), T,
                "raise", true, O},
               {"the follow-up", Nothing(), Trigger::FollowUp, "refresh", false, O},
               {"restored", Change(kVideo, [](WindowView& w) { w.minimised = false; }), T, "back", false, B}}},
        Scene{"a second full-screen window in front of the first",
              {Start(),
               {"the first", Front(FullScreen(kVideo)), T, "back", false, B},
               {"the second takes the foreground", Front(FullScreen(kOther)), T, "back", false, B},
               {"it stays", Nothing(), T, "", false, B}}},
        Scene{"something put the stepped-back bar forward: back again",
              {Start(), {"full screen", Front(FullScreen()), T, "back", false, B},
               {"the bar is topmost again", [](FakeWatcher& s) { s.bar.topmost = true; }, T, "back", false, B},
               {"the bar was lifted over the window", [](FakeWatcher& s) { s.barRoseAbove = true; }, T, "back",
                false, B},
               {"it stays", Nothing(), T, "", false, B}}},
        Scene{"a maximised window and an overlay leave the bar on top",
              {Start(),
               {"maximised", Front(With([](WindowView& w) { w.client = {0, 23, 1280, 800}; })), T, "refresh", true,
                O},
               {"the follow-up", Nothing(), Trigger::FollowUp, "refresh", false, O},
               {"quiet", Nothing(), T, "", false, O},
               {"a topmost click-through overlay over everything",
                [](FakeWatcher& s) {
                  // Front only builds the change; the trailing (s) runs it inside this larger
                  // step. The client area still fills the monitor, but the transparent and layered
                  // pair keeps the window from counting as full screen, so a raise is expected.
                  Front(With([](WindowView& w) { w.id = kOther, w.transparent = w.layered = w.topmost = true; }))(s);
                  s.bar.coveredBy = kOther;
                  s.bar.atTop = false;
                },
                T, "raise", true, O}}},
        Scene{"a hidden foreground window: its program's top window counts",
              {Start(),
               {"a hidden window in front, its program full screen",
                [](FakeWatcher& s) {
                  // The hidden window fills the monitor too, but it is not seen, so the answer
                  // must come from processTop, which leads from kOther to the visible kVideo and
                  // gives a step back. The next step empties processTop, the lookup yields 0 and
                  // the bar is raised.
                  s.Show(With([](WindowView& w) { w.id = kOther, w.visible = false; }));
                  s.Show(FullScreen());
                  s.processTop[kOther] = kVideo;
                  s.foreground = kOther;
                },
                T, "back", false, B},
               {"its program has nothing shown", [](FakeWatcher& s) { s.processTop.clear(); }, T, "raise", true,
                O}}},
        Scene{"the foreground changes: on top again, then a second look",
              {Start(),
               {"Notepad starts", Front(Plain(kNotepad)), T, "refresh", true, O},
               {"the follow-up 100 ms later", Nothing(), Trigger::FollowUp, "refresh", false, O},
               {"no change: no move", Nothing(), T, "", false, O},
               {"a topmost window comes up in front, over the bar",
                [](FakeWatcher& s) {
                  // The base is Plain(kOther), so the window is small: topmost and over the bar,
                  // but not full screen. A raise is expected where a change of foreground with
                  // nothing over the bar gets a refresh.
                  Front(With([](WindowView& w) { w.id = kOther, w.topmost = true; }, Plain(kOther)))(s);
                  s.bar.coveredBy = kOther;
                  s.bar.atTop = false;
                },
                T, "raise", true, O},
               {"it settled over the bar once more", [](FakeWatcher& s) { s.bar.coveredBy = kOther; },
                Trigger::FollowUp, "raise", false, O},
               {"the system says the foreground changed", Nothing(), Trigger::Foreground, "refresh", true, O},
               {"a display change", Nothing(), Trigger::Display, "refresh", true, O},
               {"a hint alone moves nothing", Nothing(), Trigger::Hint, "", false, O},
               {"a hint of a change that is there", Front(FullScreen()), Trigger::Hint, "back", false, B}}},
        Scene{"a window that comes over the bar without taking the foreground",
              {Start(),
               {"Notepad in front", Front(Plain(kNotepad)), T, "refresh", true, O},
               {"quiet", Nothing(), T, "", false, O},
               {"a topmost window covers the bar", [](FakeWatcher& s) { s.bar.coveredBy = kOther; }, T, "raise",
                false, O},
               {"it covers it again", [](FakeWatcher& s) { s.bar.coveredBy = kOther; }, T, "raise", false, O},
               {"and again", [](FakeWatcher& s) { s.bar.coveredBy = kOther; }, T, "raise", false, O},
               {"a fourth time: it keeps it", [](FakeWatcher& s) { s.bar.coveredBy = kOther; }, T, "", false, O},
               {"still", Nothing(), T, "", false, O},
               {"a new window covers it", [](FakeWatcher& s) { s.bar.coveredBy = kVideo; }, T, "raise", false, O},
               {"the bar lost its topmost switch", [](FakeWatcher& s) { s.bar.topmost = false; }, T, "raise", false,
                O}}},
        Scene{"the program's own windows: the bar keeps out of their way",
              {Start(),
               {"quiet", Nothing(), T, "", false, O},
               {"its pop-up menu or the lock in front", Front(Ours(2)), T, "", false, O},
               {"covered while its own window is in front", [](FakeWatcher& s) { s.bar.coveredBy = kOther; }, T,
                "", false, O},
               {"an own window full screen is not full screen", Front(With([](WindowView& w) { w.ours = true; })),
                T, "", false, O},
               {"even when told the foreground changed", Nothing(), Trigger::Foreground, "", false, O},
               {"the lock above the bar, another program in front: the bar stays under the lock",
                [](FakeWatcher& s) {
                  Front(Plain(kNotepad))(s);
                  // An earlier step left kOther over the bar. Clearing it while atTop is false
                  // says that something is above the bar but no other program's window covers it,
                  // as with the lock. The bar must not move, though the new foreground still asks
                  // for a second look.
                  s.bar.coveredBy = 0;
                  s.bar.atTop = false;
                },
                T, "", true, O},
               {"its second look leaves it there too", Nothing(), Trigger::FollowUp, "", false, O}}},
        Scene{"the tick off: nothing at all, then on again",
              {Start(),
               {"untick", Nothing(), T, "", false, BarPlace::Off, false},
               {"untick: a full-screen window", Front(FullScreen()), T, "", false, BarPlace::Off, false},
               {"untick: it covers the bar",
                [](FakeWatcher& s) { s.bar.topmost = false, s.bar.coveredBy = kVideo; }, T, "", false,
                BarPlace::Off, false},
               {"tick again: the full-screen window still there", Nothing(), T, "back", false, B},
               {"it goes", Front(Plain(kNotepad)), T, "raise", true, O}}},
        Scene{"ticked again over a plain window",
              {Start(), {"untick", Front(Plain(kNotepad)), T, "", false, BarPlace::Off, false},
               {"tick again: the command's own switch, then the first look", Front(Ours(kBar)), T, "", false,
                O}}}));

TEST(KeeperCost, ATickThatFindsNothingNewOnlyGlances) {
  FakeWatcher screen;
  TopmostKeeper keeper(screen);
  Front(Plain(kNotepad))(screen);
  keeper.Check(Trigger::Timer, true);  // a new foreground: a full look and a move
  keeper.Check(Trigger::Timer, true);  // the facts the move changed
  // The baseline is taken after the keeper has settled: the two checks above may describe windows,
  // the ten below must not.
  const int describes = screen.describes;
  for (int i = 0; i < 10; ++i) keeper.Check(Trigger::Timer, true);
  EXPECT_EQ(screen.describes, describes);
  EXPECT_EQ(screen.looks, 12);
  // Any other trigger looks in full.
  keeper.Check(Trigger::Hint, true);
  // The hint has to describe the foreground window again, even though nothing changed since the
  // last tick.
  EXPECT_EQ(screen.describes, describes + 1);
}

TEST(KeeperCost, AnUntickedBarAsksTheWatcherNothing) {
  FakeWatcher screen;
  TopmostKeeper keeper(screen);
  for (int i = 0; i < 10; ++i) keeper.Check(Trigger::Timer, false);
  // With the tick off, Check must return before it even glances, from the very first call on.
  EXPECT_EQ(screen.looks, 0);
  EXPECT_TRUE(screen.moves.empty());
}

}  // namespace
}  // namespace velmora
