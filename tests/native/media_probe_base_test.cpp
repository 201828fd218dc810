#include "platform/media_probe.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace velmora {
namespace {

// A probe over a table of files: an entry with a title holds music, one
// without holds nothing playable, a missing path is refused.
class TableProbe final : public MediaProbe {
 public:
  std::map<std::string, std::string> files;
  std::vector<std::string> opened;

 private:
  bool Open(const std::string& path) override {
    opened.push_back(path);
    const auto it = files.find(path);
    if (it == files.end()) return false;
    if (it->second.empty()) return true;
    fileName_ = "C:\\music\\" + path;
    title_ = it->second;
    author_ = "someone";
    duration_ = 61.5;
    return true;
  }
};

TEST(MediaProbeTest, TellsWhatTheOpenedFileHolds) {
  TableProbe probe;
  probe.files = {{"song.mp3", "Song"}};
  ASSERT_TRUE(probe.SetFileName("song.mp3"));
  EXPECT_EQ(probe.FileName(), "C:\\music\\song.mp3");
  EXPECT_EQ(probe.GetMediaInfoString(kInfoFileName), "C:\\music\\song.mp3");
  EXPECT_EQ(probe.GetMediaInfoString(kInfoTitle), "Song");
  EXPECT_EQ(probe.GetMediaInfoString(kInfoAuthor), "someone");
  EXPECT_EQ(probe.Duration(), 61.5);
}

// Whatever comes after a file with music, nothing of that file is left.
TEST(MediaProbeTest, ForgetsTheLastFileWhateverComesNext) {
  const struct {
    const char* next;
    bool taken;
    bool opened;  // an empty name opens nothing
  } cases[] = {{"", true, false}, {"notes.txt", true, true}, {"gone.mp3", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    TableProbe probe;
    probe.files = {{"song.mp3", "Song"}, {"notes.txt", ""}};
    ASSERT_TRUE(probe.SetFileName("song.mp3"));
    EXPECT_EQ(probe.SetFileName(c.next), c.taken);
    EXPECT_EQ(probe.opened.size(), c.opened ? 2u : 1u);
    EXPECT_EQ(probe.FileName(), "");
    for (int selector : {kInfoFileName, kInfoTitle, kInfoAuthor}) EXPECT_EQ(probe.GetMediaInfoString(selector), "");
    EXPECT_EQ(probe.Duration(), 0);
  }
}

TEST(MediaProbeTest, NeverPlays) {
  TableProbe probe;
  probe.files = {{"song.mp3", "Song"}};
  ASSERT_TRUE(probe.SetFileName("song.mp3"));
  probe.Play();
  EXPECT_EQ(probe.PlayState(), 0);
  probe.SetCurrentPosition(10);
  EXPECT_EQ(probe.CurrentPosition(), 0);
  probe.Pause();
  probe.Stop();
  EXPECT_EQ(probe.FileName(), "C:\\music\\song.mp3");
}

}  // namespace
}  // namespace velmora
