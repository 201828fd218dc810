/*
 * Checks how PlayerChoice picks one of two players for a file and passes later calls to it. Both
 * players are OneAnswerPlayer fakes that give a fixed answer to each file and write what they are
 * told into one shared log. SetFileName on the choice sets off the asking; after that the tests
 * read Chosen, the file details and the log to see which player was used. End-of-stream calls
 * travel the other way, from a fake through the choice to the test's callback.
 */
#include "music/player_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

// A player that answers every file the same way, and logs what it is told.
class OneAnswerPlayer final : public MediaPlayer {
 public:
  // The log is held by reference and shared by both players, so it keeps the order of calls across
  // them. It must outlive them, which is why the tests declare it first.
  OneAnswerPlayer(OpenAnswer answer, std::string name, std::vector<std::string>& log)
      : answer_(answer), name_(std::move(name)), log_(log) {}

  std::string FileName() const override { return open_; }
  // The old file is dropped before the answer is looked at, so a refused or unplayable file leaves
  // nothing open. An empty path means close and succeeds even for a player that refuses every
  // file.
  bool SetFileName(const std::string& path) override {
    log_.push_back(name_ + " open " + path);
    open_.clear();
    if (path.empty()) return true;
    if (answer_ == OpenAnswer::kRefused) return false;
    if (answer_ == OpenAnswer::kMusic) open_ = path;
    return true;
  }
  // Reads 0 while no file is open, although position_ keeps its last value.
  double CurrentPosition() const override { return open_.empty() ? 0 : position_; }
  void SetCurrentPosition(double seconds) override {
    log_.push_back(name_ + " seek");
    position_ = seconds;
  }
  double Duration() const override { return open_.empty() ? 0 : duration_; }
  int PlayState() const override { return state_; }
  void Play() override {
    log_.push_back(name_ + " play");
    state_ = kPlayStatePlaying;
  }
  void Pause() override { state_ = 1; }
  void Stop() override { state_ = 0; }
  // The title carries the player's name, so a test can tell which of the two supplied it.
  std::string GetMediaInfoString(int selector) const override {
    return SelectMediaInfo(selector, open_, open_.empty() ? "" : "title by " + name_, "");
  }
  // Stands in for a track running out. The 7 only has to be recognised when it arrives at the
  // choice's own callback.
  void End() {
    if (onEndOfStream) onEndOfStream(7);
  }

  double duration_ = 0, position_ = 0;

 private:
  OpenAnswer answer_;
  std::string name_;
  std::vector<std::string>& log_;
  std::string open_;
  int state_ = 0;
};

// Here returns is the result of the whole choice, and secondAsked tells whether the file was
// offered to the second player at all.
struct Row {
  OpenAnswer first, second;
  bool returns;
  PlayerChoice::Which chosen;
  bool secondAsked;
};

constexpr auto R = OpenAnswer::kRefused;
constexpr auto N = OpenAnswer::kNotMusic;
constexpr auto M = OpenAnswer::kMusic;

// DirectShow first; Media Foundation only for what it cannot play; both
// refused gives the player's failure, and "not music" from either the
// playlist's unsupported-file message.
const Row kRows[] = {
    {M, M, true, PlayerChoice::kFirst, false},  {M, N, true, PlayerChoice::kFirst, false},
    {M, R, true, PlayerChoice::kFirst, false},  {N, M, true, PlayerChoice::kSecond, true},
    {R, M, true, PlayerChoice::kSecond, true},  {N, N, true, PlayerChoice::kNone, true},
    {N, R, true, PlayerChoice::kNone, true},    {R, N, true, PlayerChoice::kNone, true},
    {R, R, false, PlayerChoice::kNone, true},
};

// The nine rows cover each pairing of the three answers. A fresh log and fresh players per row
// keep one row's file from showing up in the next.
TEST(PlayerChoice, TakesTheFirstPlayerThatFindsMusic) {
  for (const Row& row : kRows) {
    std::vector<std::string> log;
    auto first = std::make_unique<OneAnswerPlayer>(row.first, "ds", log);
    auto second = std::make_unique<OneAnswerPlayer>(row.second, "mf", log);
    PlayerChoice choice(std::move(first), std::move(second));
    const std::string where = "first " + std::to_string(int(row.first)) + ", second " + std::to_string(int(row.second));

    EXPECT_EQ(choice.SetFileName("C:\\m\\a.flac"), row.returns) << where;
    EXPECT_EQ(choice.Chosen(), row.chosen) << where;
    bool asked = false;
    // Only an open of this very path counts as asking; an open with an empty name, which closes
    // the player, does not.
    for (const auto& line : log) asked |= line == "mf open C:\\m\\a.flac";
    EXPECT_EQ(asked, row.secondAsked) << where;

    // What the playlist reads: a name and a title only for music.
    const bool music = row.chosen != PlayerChoice::kNone;
    EXPECT_EQ(choice.FileName(), music ? "C:\\m\\a.flac" : "") << where;
    EXPECT_EQ(choice.GetMediaInfoString(kInfoTitle),
              row.chosen == PlayerChoice::kFirst ? "title by ds" : row.chosen == PlayerChoice::kSecond ? "title by mf" : "")
        << where;
  }
}

TEST(PlayerChoice, PlaysSeeksAndEndsThroughTheChosenPlayerOnly) {
  std::vector<std::string> log;
  auto first = std::make_unique<OneAnswerPlayer>(N, "ds", log);
  auto second = std::make_unique<OneAnswerPlayer>(M, "mf", log);
  // Taken before the move. Ownership passes to the choice but the object stays at its address, so
  // the reference holds as long as choice lives.
  OneAnswerPlayer& mf = *second;
  mf.duration_ = 12.5;
  PlayerChoice choice(std::move(first), std::move(second));
  int ends = 0, result = 0;
  choice.onEndOfStream = [&](int r) {
    ++ends;
    result = r;
  };
  ASSERT_TRUE(choice.SetFileName("a.m4a"));
  // Forgets the opening calls, so the comparison below sees just play and seek, and would show a
  // stray call to "ds".
  log.clear();
  choice.Play();
  choice.SetCurrentPosition(3);
  EXPECT_EQ(log, (std::vector<std::string>{"mf play", "mf seek"}));
  EXPECT_EQ(choice.PlayState(), kPlayStatePlaying);
  EXPECT_DOUBLE_EQ(choice.Duration(), 12.5);
  EXPECT_DOUBLE_EQ(choice.CurrentPosition(), 3);
  mf.End();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(result, 7);
}

// The callback is set after both players were handed over and must still be reached, here from the
// first player.
TEST(PlayerChoice, TheEndOfAFileThroughTheFirstPlayerIsTold) {
  std::vector<std::string> log;
  auto first = std::make_unique<OneAnswerPlayer>(M, "ds", log);
  OneAnswerPlayer& ds = *first;
  PlayerChoice choice(std::move(first), std::make_unique<OneAnswerPlayer>(M, "mf", log));
  int ends = 0;
  choice.onEndOfStream = [&](int) { ++ends; };
  ASSERT_TRUE(choice.SetFileName("a.mp3"));
  ASSERT_EQ(choice.Chosen(), PlayerChoice::kFirst);
  ds.End();
  EXPECT_EQ(ends, 1);
}

TEST(PlayerChoice, ANewFileClosesWhatTheOtherPlayerHadOpen) {
  std::vector<std::string> log;
  auto first = std::make_unique<OneAnswerPlayer>(N, "ds", log);
  auto second = std::make_unique<OneAnswerPlayer>(M, "mf", log);
  const OneAnswerPlayer& mf = *second;
  PlayerChoice choice(std::move(first), std::move(second));
  ASSERT_TRUE(choice.SetFileName("a.m4a"));
  ASSERT_EQ(mf.FileName(), "a.m4a");
  log.clear();
  // Closing: the second player stops and lets go of its file too.
  ASSERT_TRUE(choice.SetFileName(""));
  EXPECT_EQ(mf.FileName(), "");
  EXPECT_EQ(choice.Chosen(), PlayerChoice::kNone);
  EXPECT_EQ(choice.FileName(), "");
  EXPECT_EQ(choice.PlayState(), 0);
  // The second player is closed before the first is asked, and it is not given the empty name a
  // second time.
  EXPECT_EQ(log, (std::vector<std::string>{"mf open ", "ds open "}));
}

TEST(PlayerChoice, AClosedChoiceAsksNeitherPlayerToPlay) {
  std::vector<std::string> log;
  PlayerChoice choice(std::make_unique<OneAnswerPlayer>(R, "ds", log),
                      std::make_unique<OneAnswerPlayer>(R, "mf", log));
  EXPECT_FALSE(choice.SetFileName("gone.mp3"));
  // Both players logged the refused open; after clearing, an empty log proves that Play and the
  // seek reached neither.
  log.clear();
  choice.Play();
  choice.SetCurrentPosition(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(choice.Duration(), 0);
}

}  // namespace
}  // namespace velmora
