// Media Foundation's player and probe on real files under Wine, and the
// choice between DirectShow and Media Foundation as the bar makes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "file_holder.h"
#include "media_files.h"
#include "music/music_players_win.h"
#include "platform/media_engine_win.h"
#include "platform/media_player_win.h"
#include "platform/media_probe_win.h"
#include "platform/wide_win.h"
#include "pump.h"

namespace velmora::testing {
namespace {

// A row's file: "" stands for no file at all.
std::string RowFile(const char* name) { return *name ? MediaFile(name) : ""; }

struct Row {
  const char* file;
  bool opened, music;
  const char* title;
  const char* author;
};

void PrintTo(const Row& r, std::ostream* os) { *os << (*r.file ? r.file : "(none)"); }

// Every tone is 1.5 s long; a raw AAC stream's length is estimated from its
// frames, about 80 ms over.
const Row kRows[] = {
    {"plain.flac", true, true, "", ""},
    {"aac.m4a", true, true, "AACの曲", "歌手"},
    {"alac.m4a", true, true, "ALACの曲", ""},
    {"adts.aac", true, true, "", ""},
    {"tone.wav", true, true, "", ""},
    {"titled.mp3", true, true, "テスト曲", "作曲者"},
    {"notmusic.flac", true, false, "", ""},
    {"notmusic.mp3", true, false, "", ""},
    {"empty.mp3", true, false, "", ""},
    {"film.avi", true, false, "", ""},
    {"missing.flac", false, false, "", ""},
    {"", true, false, "", ""},
};

class MediaFoundationOpens : public ::testing::TestWithParam<Row> {};

TEST_P(MediaFoundationOpens, AsTheProbeAndAsThePlayer) {
  const Row& row = GetParam();
  const std::string path = RowFile(row.file);
  MediaFoundationProbe probe;
  const auto player = MakeMediaFoundationPlayer();
  for (MediaPlayer* p : {static_cast<MediaPlayer*>(&probe), player.get()}) {
    const char* who = p == &probe ? "probe" : "player";
    const MediaFacts got = WhatItSays(*p, path);
    EXPECT_EQ(got.opened, row.opened) << who;
    EXPECT_EQ(got.fileName, row.music ? path : "") << who;
    EXPECT_EQ(got.title, row.title) << who;
    EXPECT_EQ(got.author, row.author) << who;
    if (row.music) EXPECT_NEAR(got.duration, 1.5, 0.1) << who;
    else EXPECT_EQ(got.duration, 0) << who;
    p->SetFileName("");
  }
}

INSTANTIATE_TEST_SUITE_P(MediaFoundation, MediaFoundationOpens, ::testing::ValuesIn(kRows));

// Under Wine 8 the engine runs fast on the silent device and cannot seek:
// here it is enough that it plays, moves, ends once and is stopped at the end.
TEST(MediaFoundationPlayer, PlaysToTheEndAndSaysSoOnce) {
  const auto player = MakeMediaFoundationPlayer();
  int ends = 0, stateAtEnd = -1;
  player->onEndOfStream = [&](int) {
    ++ends;
    stateAtEnd = player->PlayState();
  };
  ASSERT_TRUE(player->SetFileName(MediaFile("aac.m4a")));
  player->Play();
  EXPECT_EQ(player->PlayState(), kPlayStatePlaying);
  double seen = 0;
  ASSERT_TRUE(PumpUntil(
      [&] {
        seen = std::max(seen, player->CurrentPosition());
        return ends > 0;
      },
      15000))
      << "no end within 15 s; the position reached " << seen;
  EXPECT_GT(seen, 0.1);
  EXPECT_LE(seen, 1.5);
  EXPECT_EQ(stateAtEnd, 0);
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(ends, 1);
  // Still open, stopped: a double-click plays it again.
  EXPECT_EQ(player->FileName(), MediaFile("aac.m4a"));
  EXPECT_EQ(player->PlayState(), 0);
}

TEST(MediaFoundationPlayer, AFileClosedWhilePlayingSaysNoEnd) {
  const auto player = MakeMediaFoundationPlayer();
  int ends = 0;
  player->onEndOfStream = [&](int) { ++ends; };
  ASSERT_TRUE(player->SetFileName(MediaFile("plain.flac")));
  player->Play();
  PumpUntil([&] { return player->CurrentPosition() > 0.05; }, 5000);
  ASSERT_TRUE(player->SetFileName(""));
  PumpUntil([] { return false; }, 2500);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(player->PlayState(), 0);
}

// A file another program holds is refused (nothing said, the drop ends), as
// DirectShow refuses it: not "unsupported", which would close the playlist.
TEST(MediaFoundationProbe, AFileHeldByAnotherProgramIsRefused) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring copy = std::wstring(temp) + L"velmora-held-" + std::to_wstring(GetCurrentProcessId()) + L".flac";
  ASSERT_TRUE(CopyFileW(std::wstring(L"" VELMORA_MEDIA_DIR L"/plain.flac").c_str(), copy.c_str(), FALSE));
  {
    HeldFile held(copy, 8000);
    MediaFoundationProbe alone;
    EXPECT_FALSE(alone.SetFileName(Utf8(copy)));
    const auto probe = MakeMusicProbe();
    EXPECT_FALSE(probe->SetFileName(Utf8(copy)));
    EXPECT_EQ(probe->FileName(), "");
  }
  DeleteFileW(copy.c_str());
}

// With DirectShow present nothing changes for the files that played before:
// DirectShow plays them, and what it refused the pair refuses the same way.
class ChoiceOnTodaysFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(ChoiceOnTodaysFiles, AnswersAsDirectShowAlone) {
  const std::string path = RowFile(GetParam());
  DirectShowPlayer ds;
  const MediaFacts alone = WhatItSays(ds, path);
  ds.SetFileName("");
  DirectShowProbe dsProbe;
  const MediaFacts aloneProbe = WhatItSays(dsProbe, path);
  const auto player = MakeMusicPlayer();
  const auto probe = MakeMusicProbe();
  struct {
    PlayerChoice* choice;
    const MediaFacts& expected;
  } pairs[] = {{player.get(), alone}, {probe.get(), aloneProbe}};
  for (const auto& pair : pairs) {
    const MediaFacts got = WhatItSays(*pair.choice, path);
    ExpectSameFacts(got, pair.expected, 0.001);
    const MediaPlayer* chosen = pair.choice->ChosenPlayer();
    if (pair.expected.fileName.empty()) {
      EXPECT_EQ(chosen, nullptr);
    } else {
      EXPECT_TRUE(dynamic_cast<const DirectShowPlayer*>(chosen) || dynamic_cast<const DirectShowProbe*>(chosen))
          << "not played through DirectShow";
    }
    pair.choice->SetFileName("");
  }
}

INSTANTIATE_TEST_SUITE_P(MediaFoundation, ChoiceOnTodaysFiles,
                         ::testing::Values("titled.mp3", "sjis.mp3", "v1sjis.mp3", "titleonly.mp3", "authoronly.ogg",
                                           "plain.flac", "tone.wav", "日本語の曲.wav", "notmusic.mp3", "empty.mp3",
                                           "picture.png", "picture.mp3", "film.avi", "missing.mp3", ""));

}  // namespace
}  // namespace velmora::testing
