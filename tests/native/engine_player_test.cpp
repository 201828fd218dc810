/*
 * Checks what the player reports and which calls it makes on its engine, using a fake engine that
 * needs no audio. The fixture gives the player that engine and keeps a reference to it, so a test
 * can set the clock, the length or a refusal between two player calls. Tests that compare the
 * whole call log clear it first, leaving only the calls of the step under test.
 */
#include "platform/engine_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

// NaN fails every ordered comparison, so a plain range check can let it through. The tables use it
// as a length, a seek target and a clock reading.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An engine as Media Foundation's behaves on Windows (seeks taken) or under
// Wine 8 (seeks refused, lengths in whole seconds), logging each call.
class FakeEngine final : public AudioEngine {
 public:
  // Keyed by the path as given to the player, not the full path. A path not in the map inspects as
  // a default AudioSource, which the player must refuse.
  std::map<std::string, AudioSource> sources;
  bool seeks = true;
  bool loads = true;
  double time = 0;
  double duration = kNaN;
  std::vector<std::string> log;

  AudioSource Inspect(const std::string& path) override {
    log.push_back("inspect " + path);
    const auto it = sources.find(path);
    return it == sources.end() ? AudioSource{} : it->second;
  }
  // The clock goes back to 0 even when the load fails. A reload can therefore rewind an engine
  // that refuses seeks.
  bool Load(const std::string& fullPath) override {
    log.push_back("load " + fullPath);
    time = 0;
    return loads;
  }
  void Unload() override { log.push_back("unload"); }
  void Play() override { log.push_back("play"); }
  void Pause() override { log.push_back("pause"); }
  double CurrentTime() const override { return time; }
  bool SetCurrentTime(double seconds) override {
    // to_string writes six decimals, so a seek to 0 is logged as "seek 0.000000".
    log.push_back("seek " + std::to_string(seconds));
    if (seeks) time = seconds;
    return seeks;
  }
  double Duration() const override { return duration; }
  // Leaves the clock where it is, so any rewind after the end has to come from the player.
  void End() {
    if (onEnded) onEnded();
  }
};

// Units are 100 ns, ten million to the second.
AudioSource Music(const std::string& path, long long units) {
  return {AudioSource::kMusic, "C:\\m\\" + path, "title " + path, "artist", units};
}

struct Fixture {
  // The player's unique_ptr takes over this object, so the reference must not be used after the
  // player is gone. It is declared before the player because the player's initializer takes its
  // address.
  FakeEngine& engine = *new FakeEngine;
  EnginePlayer player{std::unique_ptr<AudioEngine>(&engine)};
  Fixture() {
    engine.sources["a.flac"] = Music("a.flac", 15'123'400);  // 1.51234 s
    engine.sources["text.flac"] = {AudioSource::kNotMusic, "C:\\m\\text.flac", "", "", 0};
  }
};

TEST(EnginePlayer, OpensMusicAndRefusesWhatIsNot) {
  struct Row {
    const char* path;
    bool returns;
    const char* name;
  } rows[] = {{"a.flac", true, "C:\\m\\a.flac"}, {"text.flac", true, ""}, {"gone.flac", false, ""}};
  // A file that is found but holds no music still returns true, with an empty name. Only the
  // missing one returns false.
  for (const Row& row : rows) {
    Fixture f;
    EXPECT_EQ(f.player.SetFileName(row.path), row.returns) << row.path;
    EXPECT_EQ(f.player.FileName(), row.name) << row.path;
    EXPECT_EQ(f.player.GetMediaInfoString(kInfoFileName), row.name) << row.path;
    EXPECT_EQ(f.player.GetMediaInfoString(kInfoTitle), *row.name ? std::string("title ") + row.path : "") << row.path;
    EXPECT_EQ(f.player.PlayState(), 0) << row.path;
  }
}

TEST(EnginePlayer, AFileTheEngineCannotLoadOpensWithNoName) {
  Fixture f;
  f.engine.loads = false;
  EXPECT_TRUE(f.player.SetFileName("a.flac"));
  EXPECT_EQ(f.player.FileName(), "");
  // With nothing loaded, Play must leave the state at stopped.
  f.player.Play();
  EXPECT_EQ(f.player.PlayState(), 0);
}

TEST(EnginePlayer, TheLengthIsTheSourcesExactOneNotTheEnginesRoundedOne) {
  struct Row {
    long long units;
    double engine, expected;
  } rows[] = {
      {15'123'400, 1.0, 1.51234},                                 // Wine's engine: whole seconds
      {0, 2.5, 2.5},                                              // no length from the source
      {0, kNaN, 0},                                               // nothing known yet
      {0, std::numeric_limits<double>::infinity(), 0},            // endless
      {0, -1, 0},
  };
  // A nonzero source length wins: 15,123,400 units give 1.51234 s although the engine says 1.0. At
  // zero units the engine's value counts, and NaN, infinite or negative becomes 0.
  for (const Row& row : rows) {
    Fixture f;
    f.engine.sources["x.m4a"] = Music("x.m4a", row.units);
    f.engine.duration = row.engine;
    ASSERT_TRUE(f.player.SetFileName("x.m4a"));
    EXPECT_DOUBLE_EQ(f.player.Duration(), row.expected) << row.units << " " << row.engine;
  }
}

TEST(EnginePlayer, SeeksStayWithinTheFile) {
  struct Row {
    double asked, sent;
  } rows[] = {{0.75, 0.75}, {-3, 0}, {kNaN, 0}, {9, 1.51234}, {1.51234, 1.51234}};
  for (const Row& row : rows) {
    Fixture f;
    ASSERT_TRUE(f.player.SetFileName("a.flac"));
    f.player.Play();
    f.engine.log.clear();
    f.player.SetCurrentPosition(row.asked);
    // The engine must get the clamped value, so 9 arrives as 1.51234. A single log entry also
    // shows that no pause or play surrounds the seek.
    EXPECT_EQ(f.engine.log, std::vector<std::string>{"seek " + std::to_string(row.sent)}) << row.asked;
    EXPECT_DOUBLE_EQ(f.player.CurrentPosition(), row.sent) << row.asked;
    // A seek while playing keeps playing.
    EXPECT_EQ(f.player.PlayState(), kPlayStatePlaying);
  }
}

TEST(EnginePlayer, ThePositionReadStaysWithinTheFile) {
  struct Row {
    double engine, read;
  } rows[] = {{0.5, 0.5}, {kNaN, 0}, {-0.1, 0}, {1.7, 1.51234}};
  // An engine clock past the end, such as 1.7, reads as the length.
  for (const Row& row : rows) {
    Fixture f;
    ASSERT_TRUE(f.player.SetFileName("a.flac"));
    f.engine.time = row.engine;
    EXPECT_DOUBLE_EQ(f.player.CurrentPosition(), row.read) << row.engine;
  }
}

TEST(EnginePlayer, StopGoesBackToTheStartEvenWhenTheEngineCannotSeek) {
  for (const bool seeks : {true, false}) {
    Fixture f;
    f.engine.seeks = seeks;
    ASSERT_TRUE(f.player.SetFileName("a.flac"));
    f.player.Play();
    f.engine.time = 1.2;
    f.engine.log.clear();
    f.player.Stop();
    EXPECT_EQ(f.player.PlayState(), 0) << seeks;
    EXPECT_DOUBLE_EQ(f.player.CurrentPosition(), 0) << seeks;
    // When the seek is refused, the player reloads by the full path without inspecting again, and
    // no play follows.
    const std::vector<std::string> expected =
        seeks ? std::vector<std::string>{"pause", "seek 0.000000"}
              : std::vector<std::string>{"pause", "seek 0.000000", "unload", "load C:\\m\\a.flac"};
    EXPECT_EQ(f.engine.log, expected) << seeks;
    EXPECT_EQ(f.player.FileName(), "C:\\m\\a.flac") << seeks;
  }
}

TEST(EnginePlayer, PauseKeepsThePositionAndPlayResumes) {
  Fixture f;
  ASSERT_TRUE(f.player.SetFileName("a.flac"));
  f.player.Play();
  f.engine.time = 0.9;
  f.player.Pause();
  EXPECT_EQ(f.player.PlayState(), 1);
  EXPECT_DOUBLE_EQ(f.player.CurrentPosition(), 0.9);
  f.player.Play();
  EXPECT_EQ(f.player.PlayState(), kPlayStatePlaying);
  EXPECT_EQ(f.engine.log.back(), "play");
}

TEST(EnginePlayer, TheEndLeavesThePlayerStoppedAtTheStartBeforeTheHandlerRuns) {
  for (const bool seeks : {true, false}) {
    Fixture f;
    f.engine.seeks = seeks;
    ASSERT_TRUE(f.player.SetFileName("a.flac"));
    // Starting at -1 makes the checks below fail if the handler never runs.
    int state = -1, ends = 0;
    double position = -1;
    f.player.onEndOfStream = [&](int) {
      // The state and position are read inside the handler, so the player must have stopped and
      // rewound before calling it.
      ++ends;
      state = f.player.PlayState();
      position = f.player.CurrentPosition();
    };
    f.player.Play();
    f.engine.time = 1.51234;
    f.engine.End();
    EXPECT_EQ(ends, 1) << seeks;
    EXPECT_EQ(state, 0) << seeks;
    EXPECT_DOUBLE_EQ(position, 0) << seeks;
  }
}

TEST(EnginePlayer, AnEndAfterTheFileWasClosedIsNotReported) {
  Fixture f;
  ASSERT_TRUE(f.player.SetFileName("a.flac"));
  int ends = 0;
  f.player.onEndOfStream = [&](int) { ++ends; };
  // An empty name closes the file and still returns true.
  ASSERT_TRUE(f.player.SetFileName(""));
  f.engine.End();
  EXPECT_EQ(ends, 0);
}

TEST(EnginePlayer, ANewFileUnloadsTheOldOne) {
  Fixture f;
  ASSERT_TRUE(f.player.SetFileName("a.flac"));
  f.player.Play();
  f.engine.log.clear();
  EXPECT_TRUE(f.player.SetFileName("text.flac"));
  // The old file is unloaded before the new one is inspected, so it is gone even though the new
  // one turns out not to be music. No load follows.
  EXPECT_EQ(f.engine.log, (std::vector<std::string>{"unload", "inspect text.flac"}));
  EXPECT_EQ(f.player.PlayState(), 0);
  EXPECT_DOUBLE_EQ(f.player.Duration(), 0);
}

}  // namespace
}  // namespace velmora
