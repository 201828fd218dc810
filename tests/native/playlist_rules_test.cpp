#include "music/playlist_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/line_file.h"
#include "support/iconv_codec.h"
#include "support/posix_file_system.h"
#include "support/scratch_dir.h"

namespace velmora {

bool operator==(const PlaylistEntry& a, const PlaylistEntry& b) {
  return a.title == b.title && a.path == b.path;
}
void PrintTo(const PlaylistEntry& e, std::ostream* os) {
  *os << '{' << e.title << " | " << e.path << '}';
}

namespace {

using Lines = std::vector<std::string>;
using Entries = std::vector<PlaylistEntry>;
using test::FileBytes;
using test::IconvCodec;
using test::PosixFileSystem;
using test::PutFileBytes;
using test::ScratchDir;

const std::string kBom = "\xEF\xBB\xBF";

// ---- End of track -------------------------------------------------------

struct EndCase {
  const char* name;
  std::int32_t count;
  std::int32_t playIndex;
  bool continuous;
  std::int32_t playIndexAfter;
  std::optional<std::int32_t> next;
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class EndOfTrackTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfTrackTest, MovesPlayIndexAndPicksTheNextEntry) {
  const EndCase& c = GetParam();
  const EndOfTrack got = NextAfterEndOfTrack(c.count, c.playIndex, c.continuous);
  EXPECT_EQ(got.playIndex, c.playIndexAfter);
  EXPECT_EQ(got.next, c.next);
}

constexpr std::optional<std::int32_t> kNothing = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Rule, EndOfTrackTest,
    ::testing::Values(
        // A, B; A started by a double-click: B follows, then A again.
        EndCase{"TwoEntriesFirstEndsThenSecond", 2, 0, true, 1, 1},
        EndCase{"TwoEntriesSecondEndsThenFirstAgain", 2, 1, true, 0, 0},
        EndCase{"ThreeEntriesMiddleEnds", 3, 1, true, 2, 2},
        // One entry plays once; the index is left at -1.
        EndCase{"OneEntryStopsAndLeavesMinusOne", 1, 0, true, -1, kNothing},
        EndCase{"OneEntryAgainAfterMinusOne", 1, -1, true, -1, kNothing},
        // The switch off stops playback, but the last entry still resets the index.
        EndCase{"ContinuousOffStops", 3, 0, false, 0, kNothing},
        EndCase{"ContinuousOffLastEntryStillResets", 3, 2, false, -1, kNothing},
        // A, B, C, D with B started, then A deleted: B C D, index 1 still,
        // so D follows and C is skipped.
        EndCase{"DeletionBeforePlayingSkipsOne", 3, 1, true, 2, 2},
        // A, B, C, D with C started, then C and D deleted: A B, index 2.
        EndCase{"PlayingAndLastDeletedWrapsToFirst", 2, 2, true, 0, 0},
        // A, B, C with C started, then B and C deleted: one entry left, index 2 stays.
        EndCase{"OnlyOneLeftAfterDeletionsStops", 1, 2, true, 2, kNothing},
        // Once a list has ended at -1, the next end starts from the top.
        EndCase{"MinusOneAfterListEndStartsFirst", 3, -1, true, 0, 0},
        EndCase{"FarBeyondCountAfterDeletions", 3, 40, true, 0, 0},
        EndCase{"FarBeyondCountContinuousOff", 3, 40, false, 40, kNothing},
        // n - 1 is -1 for an empty list: an index of -1 counts as "the last
        // entry" and is set to -1 again, i.e. nothing changes and nothing plays.
        EndCase{"EmptyListMinusOneStaysMinusOne", 0, -1, true, -1, kNothing},
        EndCase{"EmptyListKeepsOtherIndex", 0, 5, true, 5, kNothing},
        // The 16-bit edges: the step past 32767 wraps to the first entry,
        // never to a negative index.
        EndCase{"LargestListLastEntryWraps", 32767, 32766, true, 0, 0},
        EndCase{"IndexAtInt16MaxWraps", 32767, 32767, true, 0, 0},
        EndCase{"IndexAtInt16MaxSmallList", 2, 32767, true, 0, 0},
        EndCase{"IndexAtInt16MinNamesNoEntry", 3, -32768, true, 0, 0},
        EndCase{"CountAtInt16MinStops", -32768, -32768, true, -32768, kNothing},
        // Past the 16-bit edge the list goes on, entry by entry.
        EndCase{"PastInt16MaxGoesOn", 40000, 32767, true, 32768, 32768},
        EndCase{"FarPastInt16MaxGoesOn", 100000, 65535, true, 65536, 65536},
        EndCase{"HundredThousandLastWraps", 100000, 99999, true, 0, 0},
        EndCase{"HundredThousandLastContinuousOff", 100000, 99999, false, -1, kNothing},
        EndCase{"Int32MaxIndexWraps", 3, 2147483647, true, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Continuous play past entries that cannot be played -----------------

struct RunCase {
  const char* name;
  std::int32_t count;
  std::int32_t playIndex;
  bool continuous;
  std::vector<std::int32_t> failing;  // entries that cannot be started
  std::int32_t playIndexAfter;
  std::optional<std::int32_t> started;
  std::vector<std::int32_t> skipped;
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class ContinuousRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ContinuousRunTest, SkipsWhatCannotBePlayedAndGivesUpAfterThreeInARow) {
  const RunCase& c = GetParam();
  std::vector<std::int32_t> tried;
  const ContinuousRun got = ContinueAfterEndOfTrack(c.count, c.playIndex, c.continuous, [&](std::int32_t i) {
    tried.push_back(i);
    return std::find(c.failing.begin(), c.failing.end(), i) == c.failing.end();
  });
  EXPECT_EQ(got.playIndex, c.playIndexAfter);
  EXPECT_EQ(got.started, c.started);
  EXPECT_EQ(got.skipped, c.skipped);
  // Every entry tried is either skipped or the one now playing.
  std::vector<std::int32_t> expectedTries = c.skipped;
  if (c.started) expectedTries.push_back(*c.started);
  EXPECT_EQ(tried, expectedTries);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ContinuousRunTest,
    ::testing::Values(
        RunCase{"NothingFailsPlaysTheNext", 3, 0, true, {}, 1, 1, {}},
        RunCase{"OneGoneIsSkipped", 3, 0, true, {1}, 2, 2, {1}},
        RunCase{"TwoGoneAreSkippedAcrossTheEnd", 4, 1, true, {2, 3}, 0, 0, {2, 3}},
        RunCase{"ThreeGoneInARowStop", 5, 0, true, {1, 2, 3}, 3, std::nullopt, {1, 2, 3}},
        // Two entries that are both gone: the run stops, it never spins.
        RunCase{"AllGoneStopsAfterThreeTries", 2, 0, true, {0, 1}, 1, std::nullopt, {1, 0, 1}},
        RunCase{"ContinuousOffTriesNothing", 3, 0, false, {1}, 0, std::nullopt, {}},
        RunCase{"LastEntryOfOneTriesNothing", 1, 0, true, {0}, -1, std::nullopt, {}},
        // Past the 16-bit edge.
        RunCase{"PastInt16MaxSkipsAndGoesOn", 40000, 32767, true, {32768, 32769}, 32770, 32770, {32768, 32769}},
        RunCase{"PastInt16MaxThreeGoneStop", 40000, 32766, true, {32767, 32768, 32769}, 32769, std::nullopt,
                {32767, 32768, 32769}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SkippedTitle, MarksTheTitle) { EXPECT_EQ(SkippedTitle("曲名-作者"), "【スキップ】曲名-作者"); }

// ---- Clip title ---------------------------------------------------------

struct TitleCase {
  const char* name;
  const char* title;
  const char* author;
  const char* fileName;
  std::optional<std::string> listed;
  friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }
};

class ClipTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ClipTitleTest, ListsTheDroppedFile) {
  const TitleCase& c = GetParam();
  EXPECT_EQ(ClipTitle(c.title, c.author, c.fileName), c.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, ClipTitleTest,
    ::testing::Values(
        TitleCase{"TitleAndAuthor", "月の光", "ドビュッシー", "C:\\Music\\a.mp3",
                  "月の光-ドビュッシー"},
        TitleCase{"TitleOnly", "Title", "", "C:\\Music\\a.mp3", "Title-"},
        TitleCase{"AuthorOnly", "", "Author", "C:\\Music\\a.mp3", "-Author"},
        TitleCase{"NeitherUsesFileName", "", "", "C:\\Music\\song.mp3", "song.mp3"},
        TitleCase{"NeitherJapaneseFileName", "", "", "C:\\音楽\\表.mp3", "表.mp3"},
        TitleCase{"NeitherUncPath", "", "", "\\\\server\\share\\曲.wma", "曲.wma"},
        TitleCase{"NeitherNoFolder", "", "", "song.wav", "song.wav"},
        // Only "\" separates; a forward slash is part of the name.
        TitleCase{"ForwardSlashIsNotASeparator", "", "", "C:/Music/song.mp3",
                  "C:/Music/song.mp3"},
        // Attributes that themselves read "-" are not "both empty".
        TitleCase{"TitleIsADash", "-", "", "C:\\Music\\a.mp3", "--"},
        TitleCase{"TitleWithDashesKept", "a-b", "c", "C:\\x.mp3", "a-b-c"},
        // One entry stays two lines in the file whatever the tags hold.
        TitleCase{"LineBreaksInTagsBecomeSpaces", "上\r\n下", "a\nb\rc", "C:\\x.mp3", "上 下-a b c"},
        TitleCase{"EmptyFileNameUnsupported", "", "", "", std::nullopt},
        TitleCase{"FolderOnlyUnsupported", "", "", "C:\\Music\\", std::nullopt},
        // The player's file name is not consulted when there is a title.
        TitleCase{"TitleWithoutFileName", "Title", "", "", "Title-"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Playlist lines -----------------------------------------------------

struct ParseCase {
  const char* name;
  Lines lines;
  Entries entries;
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class ParsePlaylistTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsePlaylistTest, PairsTitleAndPathLines) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParsePlaylist(c.lines), c.entries);
  // Writing the entries back gives the lines without any dropped title.
  Lines kept = c.lines;
  if (kept.size() % 2 != 0) kept.pop_back();
  EXPECT_EQ(FormatPlaylist(c.entries), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParsePlaylistTest,
    ::testing::Values(
        ParseCase{"Empty", {}, {}},
        ParseCase{"LoneTitleDropped", {"A"}, {}},
        ParseCase{"OneEntry", {"A", "C:\\a.mp3"}, {{"A", "C:\\a.mp3"}}},
        ParseCase{"ThreeLinesOneEntry", {"A", "C:\\a.mp3", "B"}, {{"A", "C:\\a.mp3"}}},
        ParseCase{"OrderKept",
                  {"B", "C:\\b.mp3", "A", "C:\\a.mp3"},
                  {{"B", "C:\\b.mp3"}, {"A", "C:\\a.mp3"}}},
        ParseCase{"DuplicatesKept",
                  {"A", "C:\\a.mp3", "A", "C:\\a.mp3"},
                  {{"A", "C:\\a.mp3"}, {"A", "C:\\a.mp3"}}},
        // Empty lines are values like any other, not separators.
        ParseCase{"EmptyLinesAreValues", {"", "", "A", ""}, {{"", ""}, {"A", ""}}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Through the playlist file ------------------------------------------

class PlaylistFileTest : public ::testing::Test {
 protected:
  const IconvCodec cp932_{"CP932"};
  ScratchDir dir_;
  PosixFileSystem fs_;
  LineFiles files_{fs_, cp932_, dir_.str()};

  std::optional<Entries> Load() const {
    std::optional<Lines> lines = files_.Read(kPlaylistFile);
    if (!lines) return std::nullopt;
    return ParsePlaylist(*lines);
  }
};

TEST_F(PlaylistFileTest, CodePageTextRoundTrips) {
  const Entries entries = {{"月の光-ドビュッシー", "C:\\音楽\\表.mp3"},
                           {"ｱｲｳ～", "D:\\ソ\\能.wma"},
                           {"song.mp3", "C:\\Music\\song.mp3"}};
  ASSERT_TRUE(files_.Write(kPlaylistFile, FormatPlaylist(entries)));
  const std::string bytes = FileBytes(dir_.path() / kPlaylistFile);
  EXPECT_FALSE(bytes.starts_with(kBom));
  // The first title in CP932, each line ending in CR LF.
  EXPECT_TRUE(bytes.starts_with("\x8C\x8E\x82\xCC\x8C\xF5-"));
  EXPECT_EQ(Load(), entries);
}

TEST_F(PlaylistFileTest, PathOutsideCodePageComesBackIdentical) {
  const Entries entries = {{"月の光", "C:\\音楽\\表.mp3"},
                           {"노래-가수", "C:\\음악\\노래 🎵.mp3"}};
  ASSERT_TRUE(files_.Write(kPlaylistFile, FormatPlaylist(entries)));
  EXPECT_EQ(FileBytes(dir_.path() / kPlaylistFile),
            kBom + "月の光\r\nC:\\音楽\\表.mp3\r\n노래-가수\r\nC:\\음악\\노래 🎵.mp3\r\n");
  EXPECT_EQ(Load(), entries);
}

TEST_F(PlaylistFileTest, EmptyListWritesEmptyFile) {
  ASSERT_TRUE(files_.Write(kPlaylistFile, FormatPlaylist({})));
  EXPECT_EQ(FileBytes(dir_.path() / kPlaylistFile), "");
  EXPECT_EQ(Load(), Entries{});
}

TEST_F(PlaylistFileTest, FileCutAfterATitleLoadsTheWholeEntriesOnly) {
  // CP932 bytes as another writer left them: 表 ends in 0x5C.
  PutFileBytes(dir_.path() / kPlaylistFile,
               "\x8C\x8E\r\nC:\\\x89\xB9\x8A\x79\\\x95\x5C.mp3\r\n\x8C\x8E\r\n");
  EXPECT_EQ(Load(), (Entries{{"月", "C:\\音楽\\表.mp3"}}));
}

}  // namespace
}  // namespace velmora
