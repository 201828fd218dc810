#pragma once
// The test media the build copies to VELMORA_MEDIA_DIR, and what a player
// says of one when it opens it.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/media_player.h"

namespace velmora::testing {

// The Windows path of a test medium; "" names the media folder itself.
inline std::string MediaFile(const std::string& name) {
  std::string path = std::string(VELMORA_MEDIA_DIR) + "/" + name;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

struct MediaFacts {
  bool opened = false;
  std::string fileName, title, author;
  double duration = 0;
};

inline MediaFacts WhatItSays(MediaPlayer& player, const std::string& path) {
  MediaFacts a;
  a.opened = player.SetFileName(path);
  a.fileName = player.GetMediaInfoString(kInfoFileName);
  a.title = player.GetMediaInfoString(kInfoTitle);
  a.author = player.GetMediaInfoString(kInfoAuthor);
  a.duration = player.Duration();
  return a;
}

// Expects `got` to say what `want` says, the lengths within `seconds`.
inline void ExpectSameFacts(const MediaFacts& got, const MediaFacts& want, double seconds) {
  EXPECT_EQ(got.opened, want.opened);
  EXPECT_EQ(got.fileName, want.fileName);
  EXPECT_EQ(got.title, want.title);
  EXPECT_EQ(got.author, want.author);
  EXPECT_NEAR(got.duration, want.duration, seconds);
}

}  // namespace velmora::testing
