// When the playlist window writes its file: only a list the user changed,
// and never unasked over a file it could not read or another program
// rewrote since.
#include "music/playlist_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/iconv_codec.h"
#include "support/posix_file_system.h"
#include "support/scratch_dir.h"

namespace velmora {
namespace {

using test::FileBytes;
using test::IconvCodec;
using test::PosixFileSystem;
using test::PutFileBytes;
using test::ScratchDir;
using Entries = std::vector<PlaylistEntry>;

// ---- The rule ----------------------------------------------------------

struct DecideCase {
  // The name serves both as the suffix of the test's name and, through PrintTo, as the text shown
  // for the parameter on failure.
  const char* name;
  bool listChanged, fileRead;
  OnDisk disk;
  PlaylistSave save;
  friend void PrintTo(const DecideCase& c, std::ostream* os) { *os << c.name; }
};

class DecideSaveTest : public ::testing::TestWithParam<DecideCase> {};

// The rule is tested as a plain function of three values, with no file involved; the flow tests
// further down check how those values come about.
TEST_P(DecideSaveTest, SavesOnlyAChangedListAndAsksBeforeLosingAnotherWrite) {
  const DecideCase& c = GetParam();
  EXPECT_EQ(DecidePlaylistSave(c.listChanged, c.fileRead, c.disk), c.save);
}

using enum OnDisk;
using enum PlaylistSave;
// Twelve rows cover two list states, two read states and three disk states in full. They also fix
// which rule goes first: an unchanged list is kept whatever the disk holds, a file that is gone is
// written without asking, and an unread file asks as unread even if it was rewritten too.
INSTANTIATE_TEST_SUITE_P(
    Table, DecideSaveTest,
    ::testing::Values(DecideCase{"UnchangedOverTheSameFile", false, true, AsKnown, Keep},
                      DecideCase{"UnchangedOverARewrittenFile", false, true, Changed, Keep},
                      DecideCase{"UnchangedOverAGoneFile", false, true, Gone, Keep},
                      DecideCase{"UnchangedOverAnUnreadFile", false, false, AsKnown, Keep},
                      DecideCase{"UnchangedOverAnUnreadRewrittenFile", false, false, Changed, Keep},
                      DecideCase{"UnchangedOverAnUnreadGoneFile", false, false, Gone, Keep},
                      DecideCase{"ChangedOverTheSameFile", true, true, AsKnown, Write},
                      DecideCase{"ChangedOverARewrittenFile", true, true, Changed, AskOverChanged},
                      DecideCase{"ChangedOverAGoneFile", true, true, Gone, Write},
                      DecideCase{"ChangedOverAnUnreadFile", true, false, AsKnown, AskOverUnread},
                      DecideCase{"ChangedOverAnUnreadRewrittenFile", true, false, Changed, AskOverUnread},
                      DecideCase{"ChangedOverAnUnreadGoneFile", true, false, Gone, Write}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- A file that gives no entries ---------------------------------------

struct EntriesCase {
  // Here entries is the number Load must deliver, and unreadable tells whether the file counts as
  // one that could not be read.
  const char* name;
  std::string bytes;
  bool unreadable;
  std::size_t entries;
  friend void PrintTo(const EntriesCase& c, std::ostream* os) { *os << c.name; }
};

// Gives each test its own scratch folder with a PlaylistFile over it, plus a way to act as another
// program writing the same file.
class WindowFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir_.path() / kPlaylistFile; }
  // Another program writes the file: a later write time than any before.
  void Rewrite(const std::string& bytes) {
    // A missing file has no write time to start from, so the current time takes its place.
    const auto before = std::filesystem::exists(File()) ? std::filesystem::last_write_time(File())
                                                        : std::filesystem::file_time_type::clock::now();
    PutFileBytes(File(), bytes);
    // Two writes in quick succession could get the same time stamp. Setting the time two seconds
    // past the old one makes the change visible even when the size is equal.
    std::filesystem::last_write_time(File(), before + std::chrono::seconds(2));
  }

  const IconvCodec cp932_{"CP932"};
  ScratchDir dir_;
  PosixFileSystem fs_;
  // Built from the three members above and used by file_ below. Members are initialised in the
  // order they are declared, so this order has to stay.
  LineFiles files_{fs_, cp932_, dir_.str()};
  PlaylistFile file_{files_};
  Entries entries_;
};

class NoEntriesTest : public WindowFileTest, public ::testing::WithParamInterface<EntriesCase> {};

// Lines that yield no entry suggest that the file is something other than a playlist, so it is
// reported as unreadable and not as an empty list. The final comparison of bytes shows that
// neither Load nor SaveFor touches the file.
TEST_P(NoEntriesTest, AFileWithLinesButNoEntryIsUnreadableWithItsReason) {
  const EntriesCase& c = GetParam();
  PutFileBytes(File(), c.bytes);
  const LinesRead read = file_.Load(entries_);
  EXPECT_EQ(read.unreadable(), c.unreadable);
  EXPECT_EQ(entries_.size(), c.entries);
  if (c.unreadable) {
    EXPECT_NE(read.reason.find("項目がひとつもありません"), std::string::npos) << read.reason;
    EXPECT_EQ(read.path, file_.Path());
    // Nothing goes over it unless the user changes the list, and then asked.
    EXPECT_EQ(file_.SaveFor(false), PlaylistSave::Keep);
    EXPECT_EQ(file_.SaveFor(true), PlaylistSave::AskOverUnread);
  } else {
    // A file that is empty or gave at least one entry counts as read, so a changed list goes over
    // it without a question.
    EXPECT_EQ(file_.SaveFor(true), PlaylistSave::Write);
  }
  EXPECT_EQ(FileBytes(File()), c.bytes);
}

// Entries are pairs of lines. "A" alone and a single empty line are both titles without a path,
// and the 10 MiB of 'x' is one line with no partner, so all three are unreadable. The mark alone
// holds no line and counts as empty. A lone "B" after a whole entry is dropped without making the
// file unreadable.
INSTANTIATE_TEST_SUITE_P(
    Files, NoEntriesTest,
    ::testing::Values(EntriesCase{"Empty", "", false, 0},
                      EntriesCase{"OnlyTheMark", "\xEF\xBB\xBF", false, 0},
                      EntriesCase{"OneEntry", "A\r\nC:\\a.mp3\r\n", false, 1},
                      EntriesCase{"OneEntryAndATitleCutShort", "A\r\nC:\\a.mp3\r\nB", false, 1},
                      EntriesCase{"OneLongLine", std::string(10 << 20, 'x'), true, 0},
                      EntriesCase{"ATitleWithoutItsPath", "A\r\n", true, 0},
                      EntriesCase{"OneEmptyLine", "\r\n", true, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- The window's file, read, changed and written ----------------------

enum class Meanwhile { Nothing, CutToHalf, RewrittenSameSize, Removed, Created };

// One run of the window: what is on the disk at the load, what happens to it afterwards, and what
// saving must then do.
struct FlowCase {
  const char* name;
  std::optional<std::string> atRead;  // nullopt: no file
  int heldFor;                        // loads that find the file held
  Meanwhile meanwhile;
  bool listChanged;
  PlaylistSave save;
  friend void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }
};

class SaveFlowTest : public WindowFileTest, public ::testing::WithParamInterface<FlowCase> {};

constexpr const char* kTwo = "A\r\nC:\\a.mp3\r\nB\r\nC:\\b.mp3\r\n";

// The order matters: the load records the state of the file, and only then does the other program
// act, so SaveFor has two states to compare.
TEST_P(SaveFlowTest, ComparesTheFileNowWithTheOneRead) {
  const FlowCase& c = GetParam();
  if (c.atRead) PutFileBytes(File(), *c.atRead);
  fs_.heldFor = c.heldFor;
  file_.Load(entries_);
  switch (c.meanwhile) {
    case Meanwhile::Nothing: break;
    // The first 13 of 26 bytes are "A", its path and both line ends, so the cut file is itself a
    // valid playlist with one entry.
    case Meanwhile::CutToHalf: Rewrite(std::string(kTwo).substr(0, 13)); break;
    // These are 26 bytes again, so a comparison of sizes alone would miss the change.
    case Meanwhile::RewrittenSameSize: Rewrite("X\r\nC:\\x.mp3\r\nY\r\nC:\\y.mp3\r\n"); break;
    case Meanwhile::Removed: std::filesystem::remove(File()); break;
    case Meanwhile::Created: Rewrite(kTwo); break;
  }
  EXPECT_EQ(file_.SaveFor(c.listChanged), c.save);
}

// A hold of 100 lasts through the load, which leaves the file unread. Removing such a file turns
// the question into a plain write, since nothing is left to be lost. Having found no file is also
// remembered: one that appears later counts as changed.
INSTANTIATE_TEST_SUITE_P(
    Flows, SaveFlowTest,
    ::testing::Values(
        FlowCase{"UnchangedListNeverWritten", kTwo, 0, Meanwhile::Nothing, false, Keep},
        FlowCase{"UnchangedListOverAFileCutMeanwhile", kTwo, 0, Meanwhile::CutToHalf, false, Keep},
        FlowCase{"ChangedList", kTwo, 0, Meanwhile::Nothing, true, Write},
        FlowCase{"ChangedListOverAFileCutMeanwhile", kTwo, 0, Meanwhile::CutToHalf, true, AskOverChanged},
        FlowCase{"ChangedListOverAFileRewrittenToTheSameSize", kTwo, 0, Meanwhile::RewrittenSameSize, true,
                 AskOverChanged},
        FlowCase{"ChangedListOverAFileRemovedMeanwhile", kTwo, 0, Meanwhile::Removed, true, Write},
        FlowCase{"NoFileThenNone", std::nullopt, 0, Meanwhile::Nothing, true, Write},
        FlowCase{"NoFileThenOneMadeByAnotherProgram", std::nullopt, 0, Meanwhile::Created, true,
                 AskOverChanged},
        FlowCase{"HeldAtTheRead", kTwo, 100, Meanwhile::Nothing, true, AskOverUnread},
        FlowCase{"HeldAtTheReadUnchanged", kTwo, 100, Meanwhile::Nothing, false, Keep},
        FlowCase{"HeldAtTheReadThenRemoved", kTwo, 100, Meanwhile::Removed, true, Write}),
    [](const auto& p) { return std::string(p.param.name); });

// A successful write must replace the remembered state, or the window would ask about its own
// output the next time.
TEST_F(WindowFileTest, AWriteMakesTheFileKnownAgain) {
  Rewrite(kTwo);
  file_.Load(entries_);
  Rewrite("A\r\nC:\\a.mp3\r\n");
  ASSERT_EQ(file_.SaveFor(true), PlaylistSave::AskOverChanged);
  entries_.push_back({"C", "C:\\c.mp3"});
  ASSERT_TRUE(file_.Write(entries_));
  // The entries come from the first load, so the result is kTwo plus C; nothing of the shorter
  // file written in between is merged in.
  EXPECT_EQ(FileBytes(File()), std::string(kTwo) + "C\r\nC:\\c.mp3\r\n");
  // What is on the disk now is the window's own.
  EXPECT_EQ(file_.SaveFor(true), PlaylistSave::Write);
  EXPECT_EQ(file_.SaveFor(false), PlaylistSave::Keep);
  // The renewed state is still compared with the disk, so a later write by another program brings
  // the question back.
  Rewrite(kTwo);
  EXPECT_EQ(file_.SaveFor(true), PlaylistSave::AskOverChanged);
}

TEST_F(WindowFileTest, AWriteThatFailsKeepsTheOldFileAndTheQuestion) {
  Rewrite(kTwo);
  file_.Load(entries_);
  Rewrite("A\r\nC:\\a.mp3\r\n");
  // Failing at the rename lets the write go as far as that step, so the test shows that the target
  // file is still whole and the remembered state unchanged.
  fs_.failAt = PosixFileSystem::Step::Rename;
  EXPECT_FALSE(file_.Write(entries_));
  EXPECT_EQ(FileBytes(File()), "A\r\nC:\\a.mp3\r\n");
  EXPECT_EQ(file_.SaveFor(true), PlaylistSave::AskOverChanged);
}

TEST_F(WindowFileTest, AFilePastTheLimitIsUnreadableAndAsked) {
  PutFileBytes(File(), "");
  // Growing the file by resize_file gives it 1073741823 bytes, read back as zeros, without the
  // test having to build that text in memory.
  std::filesystem::resize_file(File(), (std::uint64_t{1} << 30) - 1);
  const LinesRead read = file_.Load(entries_);
  EXPECT_TRUE(read.unreadable());
  EXPECT_TRUE(entries_.empty());
  EXPECT_EQ(file_.SaveFor(false), PlaylistSave::Keep);
  EXPECT_EQ(file_.SaveFor(true), PlaylistSave::AskOverUnread);
  // The size shows that the file was neither cut nor replaced by the refused load or the two
  // questions.
  EXPECT_EQ(std::filesystem::file_size(File()), (std::uint64_t{1} << 30) - 1);
}

TEST(ReplaceQuestion, NamesTheFileAndWhy) {
  const std::string changed = ReplaceQuestion(PlaylistSave::AskOverChanged, "C:\\v\\playlist.stg");
  EXPECT_EQ(changed,
            "プレイリストのファイルは、読み込んだ後でほかのプログラムに書き換えられています。\nC:\\v\\playlist.stg\n"
            "いまのリストでこのファイルを置き換えますか？");
  const std::string unread = ReplaceQuestion(PlaylistSave::AskOverUnread, "C:\\v\\playlist.stg");
  // A search backwards from position 0 can match only at the start, so this checks the opening
  // text and the path and leaves the closing question open.
  EXPECT_EQ(unread.rfind("プレイリストのファイルを読み込めませんでした。\nC:\\v\\playlist.stg\n", 0), 0u);
}

}  // namespace
}  // namespace velmora
