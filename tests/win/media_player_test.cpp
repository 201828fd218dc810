// The DirectShow player with real files and real (silent) playback under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "media_files.h"
#include "platform/media_player_win.h"
#include "platform/wide_win.h"
#include "pump.h"

namespace velmora::testing {
namespace {

// The condition never holds, so this pumps for the whole time. Tests use it to show that nothing
// changes meanwhile.
void Pump(DWORD ms) { PumpUntil([] { return false; }, ms); }

// EnumWindows visits top-level windows only. A set makes two snapshots comparable with ==,
// whatever the z-order was.
std::set<HWND> VisibleWindowsOfThisProcess() {
  std::set<HWND> found;
  EnumWindows(
      [](HWND hwnd, LPARAM lp) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd)) {
          reinterpret_cast<std::set<HWND>*>(lp)->insert(hwnd);
        }
        // TRUE goes on to the next window; FALSE would end the enumeration here.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The player's own message-only windows in this process (its class is named in media_player_win.cpp).
int NoticeWindowsOfThisProcess() {
  int count = 0;
  for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, L"VelmoraMediaEvents", nullptr); w;
       w = FindWindowExW(HWND_MESSAGE, w, L"VelmoraMediaEvents", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId()) ++count;
  }
  return count;
}

// PlayState is also 0 for an open file that is not started, so the empty name and zero duration
// are what tell "closed" from "stopped".
void ExpectNothingOpen(const DirectShowPlayer& player) {
  EXPECT_EQ(player.FileName(), "");
  EXPECT_EQ(player.GetMediaInfoString(kInfoFileName), "");
  EXPECT_EQ(player.GetMediaInfoString(kInfoTitle), "");
  EXPECT_EQ(player.GetMediaInfoString(kInfoAuthor), "");
  EXPECT_EQ(player.Duration(), 0);
  EXPECT_EQ(player.CurrentPosition(), 0);
  EXPECT_EQ(player.PlayState(), 0);
}

struct TaggedFile {
  const char* file;
  const char* title;
  const char* author;
  bool legacyJapanese;  // 8-bit text read in the ANSI code page
};

const TaggedFile kTaggedFiles[] = {
    {"titled.mp3", "テスト曲", "作曲者", false},         // ID3v2.4, UTF-16 and UTF-8 frames
    {"sjis.mp3", "日本語タイトル", "歌手", true},       // ID3v2.3 "Latin-1" frames in Shift-JIS
    {"v1sjis.mp3", "古い曲", "昔の歌手", true},         // ID3v1 only, Shift-JIS
    {"titleonly.mp3", "Morning Walk", "", false},
    {"authoronly.ogg", "", "作曲者だけ", false},
    {"plain.flac", "", "", false},
    {"tone.wav", "", "", false},
    {"日本語の曲.wav", "", "", false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TaggedFile. Without it a failure would show the parameter as raw bytes.
void PrintTo(const TaggedFile& f, std::ostream* os) { *os << f.file; }

class MediaPlayerTags : public ::testing::TestWithParam<TaggedFile> {};

TEST_P(MediaPlayerTags, OpensWithPathTitleAndAuthor) {
  const TaggedFile& f = GetParam();
  if (f.legacyJapanese) {
    ASSERT_EQ(GetACP(), 932u) << "the Wine runs use a Japanese locale";
  }
  DirectShowPlayer player;
  const std::string path = MediaFile(f.file);
  ASSERT_TRUE(player.SetFileName(path));
  EXPECT_EQ(player.FileName(), path);
  EXPECT_EQ(player.GetMediaInfoString(kInfoFileName), path);
  EXPECT_EQ(player.GetMediaInfoString(kInfoTitle), f.title);
  EXPECT_EQ(player.GetMediaInfoString(kInfoAuthor), f.author);
  EXPECT_NEAR(player.Duration(), 1.5, 0.2);  // every file holds the same 1.5 s tone
  EXPECT_EQ(player.PlayState(), 0);
}

INSTANTIATE_TEST_SUITE_P(MediaPlayer, MediaPlayerTags, ::testing::ValuesIn(kTaggedFiles));

TEST(MediaPlayer, RelativePathIsReportedInFull) {
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(MediaFile("")).c_str()));
  DirectShowPlayer player;
  const bool opened = player.SetFileName("titled.mp3");
  SetCurrentDirectoryW(before);
  ASSERT_TRUE(opened);
  EXPECT_EQ(player.FileName(), MediaFile("titled.mp3"));
  EXPECT_EQ(player.GetMediaInfoString(kInfoTitle), "テスト曲");
}

// A player makes its window for the graph's notices with its first file: the
// bar's start-up, which makes the player before the bar shows, pays no window for it.
TEST(MediaPlayer, MakesItsNoticeWindowWithItsFirstFile) {
  {
    DirectShowPlayer player;
    EXPECT_EQ(NoticeWindowsOfThisProcess(), 0);
    ASSERT_TRUE(player.SetFileName(MediaFile("tone.wav")));
    EXPECT_EQ(NoticeWindowsOfThisProcess(), 1);
    ASSERT_TRUE(player.SetFileName(MediaFile("titled.mp3")));
    EXPECT_EQ(NoticeWindowsOfThisProcess(), 1);  // one for the player's life
  }
  EXPECT_EQ(NoticeWindowsOfThisProcess(), 0);
}

// The player refuses what it cannot read at all, and closes what was open.
class MediaPlayerRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(MediaPlayerRefuses, ReturnsFalseWithNothingOpen) {
  DirectShowPlayer player;
  ASSERT_TRUE(player.SetFileName(MediaFile("titled.mp3")));
  EXPECT_FALSE(player.SetFileName(MediaFile(GetParam())));
  ExpectNothingOpen(player);
  // With nothing open every call is harmless.
  player.Play();
  player.SetCurrentPosition(1);
  player.Pause();
  player.Stop();
  ExpectNothingOpen(player);
}

INSTANTIATE_TEST_SUITE_P(MediaPlayer, MediaPlayerRefuses,
                         ::testing::Values("missing.mp3",  // no such file
                                           "",             // the media folder itself
                                           "no such folder/tone.wav"));

// A readable file without music opens "empty"; nothing plays, no window shows.
class MediaPlayerUnsupported : public ::testing::TestWithParam<const char*> {};

TEST_P(MediaPlayerUnsupported, OpensEmpty) {
  DirectShowPlayer player;
  ASSERT_TRUE(player.SetFileName(MediaFile("titled.mp3")));
  const std::set<HWND> windowsBefore = VisibleWindowsOfThisProcess();
  EXPECT_TRUE(player.SetFileName(MediaFile(GetParam())));
  ExpectNothingOpen(player);
  player.Play();
  Pump(200);
  EXPECT_EQ(player.PlayState(), 0);
  EXPECT_EQ(VisibleWindowsOfThisProcess(), windowsBefore);
}

INSTANTIATE_TEST_SUITE_P(MediaPlayer, MediaPlayerUnsupported,
                         ::testing::Values("notmusic.mp3", "empty.mp3", "picture.png"));

// Every format the playlist takes really plays.
class MediaPlayerPlays : public ::testing::TestWithParam<const char*> {};

TEST_P(MediaPlayerPlays, PositionAdvancesWhilePlaying) {
  DirectShowPlayer player;
  ASSERT_TRUE(player.SetFileName(MediaFile(GetParam())));
  player.Play();
  EXPECT_TRUE(PumpUntil([&] { return player.PlayState() == kPlayStatePlaying; }, 2000));
  EXPECT_TRUE(PumpUntil([&] { return player.CurrentPosition() > 0.1; }, 2000));
  player.Stop();
  EXPECT_NE(player.PlayState(), kPlayStatePlaying);
}

INSTANTIATE_TEST_SUITE_P(MediaPlayer, MediaPlayerPlays,
                         ::testing::Values("tone.wav", "日本語の曲.wav", "titled.mp3", "sjis.mp3",
                                           "authoronly.ogg", "plain.flac"));

TEST(MediaPlayer, PauseHoldsAndSeeksWhilePausedOrPlaying) {
  DirectShowPlayer player;
  ASSERT_TRUE(player.SetFileName(MediaFile("tone.wav")));
  player.Play();
  ASSERT_TRUE(PumpUntil([&] { return player.PlayState() == kPlayStatePlaying; }, 2000));
  ASSERT_TRUE(PumpUntil([&] { return player.CurrentPosition() > 0.2; }, 2000));

  player.Pause();
  ASSERT_TRUE(PumpUntil([&] { return player.PlayState() == 1; }, 2000));
  const double held = player.CurrentPosition();
  EXPECT_GT(held, 0.2);
  Pump(300);
  EXPECT_NEAR(player.CurrentPosition(), held, 0.02);
  EXPECT_EQ(player.PlayState(), 1);

  player.SetCurrentPosition(0.9);
  EXPECT_NEAR(player.CurrentPosition(), 0.9, 0.02);
  EXPECT_EQ(player.PlayState(), 1);
  Pump(200);
  EXPECT_NEAR(player.CurrentPosition(), 0.9, 0.02);

  // Resumes from where it was put, not from where it was paused.
  player.Play();
  double lowest = player.CurrentPosition();
  ASSERT_TRUE(PumpUntil(
      [&] {
        const double now = player.CurrentPosition();
        lowest = std::min(lowest, now);
        return player.PlayState() == kPlayStatePlaying && now > 0.95;
      },
      2000));
  EXPECT_GT(lowest, 0.88);

  // Back while playing: it goes on from the new place.
  player.SetCurrentPosition(0.1);
  EXPECT_LT(player.CurrentPosition(), 0.5);
  EXPECT_TRUE(PumpUntil([&] { return player.CurrentPosition() > 0.15; }, 2000));
  EXPECT_EQ(player.PlayState(), kPlayStatePlaying);

  player.Stop();
  EXPECT_EQ(player.PlayState(), 0);
}

TEST(MediaPlayer, EndOfStreamFiresOnceOnThisThreadAfterStopping) {
  DirectShowPlayer player;
  ASSERT_TRUE(player.SetFileName(MediaFile("tone.wav")));
  int fired = 0;
  DWORD thread = 0;
  int stateThen = -1;
  player.onEndOfStream = [&](int) {
    ++fired;
    thread = GetCurrentThreadId();
    stateThen = player.PlayState();
  };
  player.SetCurrentPosition(player.Duration() - 0.3);
  player.Play();
  ASSERT_TRUE(PumpUntil([&] { return fired > 0; }, 5000));
  Pump(500);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(thread, GetCurrentThreadId());
  EXPECT_NE(stateThen, kPlayStatePlaying);
  EXPECT_NE(player.PlayState(), kPlayStatePlaying);
  EXPECT_EQ(player.FileName(), MediaFile("tone.wav"));  // still open, ready to play again
}

// What continuous play does: the handler opens and starts the next file.
TEST(MediaPlayer, EndOfStreamHandlerCanStartTheNextFile) {
  DirectShowPlayer player;
  const std::vector<std::string> files = {MediaFile("tone.wav"), MediaFile("titled.mp3")};
  std::vector<std::string> ended;
  auto start = [&](const std::string& path) {
    if (!player.SetFileName(path)) return;
    player.SetCurrentPosition(player.Duration() - 0.3);
    player.Play();
  };
  player.onEndOfStream = [&](int) {
    ended.push_back(player.FileName());
    if (ended.size() < files.size()) start(files[ended.size()]);
  };
  start(files[0]);
  ASSERT_TRUE(PumpUntil([&] { return ended.size() == files.size(); }, 8000));
  Pump(300);
  EXPECT_EQ(ended, files);
  EXPECT_NE(player.PlayState(), kPlayStatePlaying);
}

TEST(MediaPlayer, OpeningAnotherFileStopsTheFirst) {
  DirectShowPlayer player;
  ASSERT_TRUE(player.SetFileName(MediaFile("tone.wav")));
  int fired = 0;
  player.onEndOfStream = [&](int) { ++fired; };
  player.SetCurrentPosition(player.Duration() - 0.2);
  player.Play();
  ASSERT_TRUE(PumpUntil([&] { return player.PlayState() == kPlayStatePlaying; }, 2000));
  ASSERT_TRUE(player.SetFileName(MediaFile("titled.mp3")));
  EXPECT_EQ(player.PlayState(), 0);
  EXPECT_EQ(player.CurrentPosition(), 0);
  // The first file's end never reaches the handler.
  Pump(700);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(player.GetMediaInfoString(kInfoTitle), "テスト曲");
}

}  // namespace
}  // namespace velmora::testing
