// The playlist's probe against the player on real files: the probe answers
// as the player does, holds nothing open, and works on several threads.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "media_files.h"
#include "platform/media_file_win.h"
#include "platform/media_player_win.h"
#include "platform/media_probe_win.h"
#include "platform/wide_win.h"

namespace velmora::testing {
namespace {

class ProbeAnswersAsThePlayer : public ::testing::TestWithParam<const char*> {};

TEST_P(ProbeAnswersAsThePlayer, OnThisFile) {
  const std::string path = MediaFile(GetParam());
  DirectShowPlayer player;
  const MediaFacts expected = WhatItSays(player, path);
  player.SetFileName("");
  DirectShowProbe probe;
  const MediaFacts got = WhatItSays(probe, path);
  ExpectSameFacts(got, expected, 0.05);
}

INSTANTIATE_TEST_SUITE_P(MediaProbe, ProbeAnswersAsThePlayer,
                         ::testing::Values("titled.mp3", "sjis.mp3", "v1sjis.mp3", "titleonly.mp3", "authoronly.ogg",
                                           "plain.flac", "tone.wav", "日本語の曲.wav",
                                           "notmusic.mp3", "empty.mp3", "picture.png", "picture.mp3", "film.avi",
                                           "missing.mp3", ""));

// Probes run side by side, also on one file dropped twice: the tag read of
// one must never keep another probe's source from opening the file.
TEST(MediaTags, ReadingThemKeepsNoOtherReaderOut) {
  const std::wstring path = Wide(MediaFile("titled.mp3"));
  std::atomic<bool> done{false};
  int reads = 0;
  std::thread tagger([&] {
    std::string title, author;
    while (!done) {
      ReadTags(path, title, author);
      ++reads;
    }
    EXPECT_EQ(title, "テスト曲");
  });
  int opens = 0, refused = 0;
  const ULONGLONG end = GetTickCount64() + 300;
  while (GetTickCount64() < end) {
    // As a DirectShow file source opens it.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) ++refused;
    else CloseHandle(h);
    ++opens;
  }
  done = true;
  tagger.join();
  EXPECT_GT(reads, 10);
  EXPECT_EQ(refused, 0) << "of " << opens << " opens while the tags were read " << reads << " times";
}

}  // namespace
}  // namespace velmora::testing
