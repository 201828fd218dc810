#include "common/line_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bar/window_state.h"
#include "clip/clip_entries.h"
#include "common/program_files.h"
#include "common/settings_file.h"
#include "music/playlist_rules.h"
#include "support/iconv_codec.h"
#include "support/posix_file_system.h"
#include "support/scratch_dir.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;
using test::FileBytes;
using test::IconvCodec;
using test::NamesIn;
using test::PosixFileSystem;
using test::PutFileBytes;
using test::ScratchDir;

// The UTF-8 mark. The encoder puts it first when the code page cannot give the text back exactly,
// and the decoder drops it again.
const std::string kBom = "\xEF\xBB\xBF";

// Built on first use and kept until the program ends, so references to it outlive the fixtures
// that use it.
const IconvCodec& Cp932() {
  static const IconvCodec codec("CP932");
  return codec;
}

struct EncodeCase {
  const char* name;
  Lines lines;
  std::string bytes;
  friend void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }
};

class EncodeLinesTest : public ::testing::TestWithParam<EncodeCase> {};

// Decoding starts from the expected bytes, not from what the encoder just produced, so matching
// mistakes in the two directions cannot cancel out.
TEST_P(EncodeLinesTest, WritesExpectedBytesAndReadsBack) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(EncodeLines(c.lines, Cp932()), c.bytes);
  EXPECT_EQ(DecodeLines(c.bytes, Cp932()), c.lines);
}

// An empty list gives no bytes, while a list of one empty line gives a bare CR LF; that is how the
// reader can tell them apart. In the last case the empty third line likewise gets its own
// terminator.
INSTANTIATE_TEST_SUITE_P(
    Cp932, EncodeLinesTest,
    ::testing::Values(
        EncodeCase{"Empty", {}, ""},
        EncodeCase{"OneEmptyLine", {""}, "\r\n"},
        EncodeCase{"Numbers", {"11505", "4500", "2055"}, "11505\r\n4500\r\n2055\r\n"},
        EncodeCase{"Kanji", {"月"}, "\x8C\x8E\r\n"},
        // 表 ends in 0x5C, the byte of "\": it must not be taken apart.
        EncodeCase{"PathWithKanji",
                   {"さくら", "C:\\音楽\\表.mp3"},
                   "\x82\xB3\x82\xAD\x82\xE7\r\nC:\\\x89\xB9\x8A\x79\\\x95\x5C.mp3\r\n"},
        EncodeCase{"GreekAndMathInCodePage", {"Ω≠"}, "\x83\xB6\x81\x82\r\n"},
        EncodeCase{"HalfWidthKana", {"ｱｲｳ"}, "\xB1\xB2\xB3\r\n"},
        EncodeCase{"FullWidthTilde", {"～"}, "\x81\x60\r\n"},
        // These have only a near match, which would read back as another
        // character: "\" for the yen sign, U+FF5E for the wave dash.
        EncodeCase{"YenSignNoExactForm", {"¥100"}, kBom + "¥100\r\n"},
        EncodeCase{"WaveDashNoExactForm", {"1〜3"}, kBom + "1〜3\r\n"},
        EncodeCase{"CheckMarkNotInCodePage", {"Ω≠✓"}, kBom + "Ω≠✓\r\n"},
        EncodeCase{"Hangul", {"한글"}, kBom + "한글\r\n"},
        EncodeCase{"Emoji", {"🎵 track"}, kBom + "🎵 track\r\n"},
        // One line the code page cannot hold turns the whole file to UTF-8.
        EncodeCase{"MixedFileAllUtf8", {"月", "한글", ""}, kBom + "月\r\n한글\r\n\r\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// Goes one way only, because the reader accepts forms that the encoder does not write, such as LF
// endings or a missing last terminator.
struct DecodeCase {
  const char* name;
  std::string bytes;
  Lines lines;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class DecodeLinesTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeLinesTest, SplitsIntoLines) {
  EXPECT_EQ(DecodeLines(GetParam().bytes, Cp932()), GetParam().lines);
}

// A terminator ends a line and does not open another: "a\r\n" is one line, "a\r\n\r\n" is two, and
// text after the last terminator still counts. A lone CR is a terminator too, so in "a\r\r\n" the
// first CR ends "a" and the CR LF ends an empty line. A lead byte with nothing after it becomes
// U+FFFD and is not dropped.
INSTANTIATE_TEST_SUITE_P(
    Cp932, DecodeLinesTest,
    ::testing::Values(
        DecodeCase{"EmptyFile", "", {}},
        DecodeCase{"BomOnly", kBom, {}},
        DecodeCase{"OneLine", "a\r\n", {"a"}},
        DecodeCase{"TrailingEmptyLine", "a\r\n\r\n", {"a", ""}},
        DecodeCase{"OnlyTerminator", "\r\n", {""}},
        DecodeCase{"NoFinalTerminator", "a\r\nb", {"a", "b"}},
        DecodeCase{"LfOnly", "300\n-120\n2055\n", {"300", "-120", "2055"}},
        DecodeCase{"LfOnlyEmptyLines", "\n\n", {"", ""}},
        DecodeCase{"MixedEndings", "a\nb\r\nc", {"a", "b", "c"}},
        DecodeCase{"CrThenCrLf", "a\r\r\n", {"a", ""}},
        DecodeCase{"Cp932Kanji", "\x8C\x8E\r\n", {"月"}},
        // After the mark the bytes are UTF-8: E6 9C is also a CP932 pair,
        // so passing them through the code page would garble them.
        DecodeCase{"BomUtf8NotThroughCodePage", kBom + "月\r\n한글", {"月", "한글"}},
        DecodeCase{"BomLfOnly", kBom + "a\nb\n", {"a", "b"}},
        DecodeCase{"CutDoubleByteAtEnd", "a\r\n\x8C", {"a", "\xEF\xBF\xBD"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(EncodeLines, AnsiThatLooksLikeTheMarkGoesOutAsUtf8) {
  // In code page 1252 "ï»¿" is the bytes EF BB BF; written as ANSI, the
  // reader would take them for the mark and lose the text.
  const IconvCodec cp1252("CP1252");
  // In code page 1252 "é" is the single byte E9, which is not well-formed UTF-8 before a CR. The
  // file as a whole could therefore not pass for UTF-8, and its first three bytes alone call for
  // the mark.
  const Lines lines = {"ï»¿x", "é"};
  const std::string bytes = EncodeLines(lines, cp1252);
  EXPECT_EQ(bytes, kBom + "ï»¿x\r\né\r\n");
  EXPECT_EQ(DecodeLines(bytes, cp1252), lines);
  // Later in the file the same bytes are well-formed UTF-8, which the reader
  // would take as such: the file goes out as UTF-8 too.
  EXPECT_EQ(EncodeLines({"x", "ï»¿"}, cp1252), kBom + "x\r\nï»¿\r\n");
  EXPECT_EQ(DecodeLines(EncodeLines({"x", "ï»¿"}, cp1252), cp1252), (Lines{"x", "ï»¿"}));
}

struct PathCase {
  const char* folder;
  const char* expected;
  friend void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.folder << '"'; }
};

class PathOfTest : public ::testing::TestWithParam<PathCase> {};

// A backslash is added only when the folder does not already end in a separator of either kind. An
// empty folder gives the bare name, without a leading backslash that would point to the root.
TEST_P(PathOfTest, JoinsWithOneSeparator) {
  PosixFileSystem fs;
  LineFiles files(fs, Cp932(), GetParam().folder);
  EXPECT_EQ(files.PathOf("Load.stg"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Folders, PathOfTest,
                         ::testing::Values(PathCase{"C:\\Velmora", "C:\\Velmora\\Load.stg"},
                                           PathCase{"C:\\Velmora\\", "C:\\Velmora\\Load.stg"},
                                           PathCase{"C:/Velmora/", "C:/Velmora/Load.stg"},
                                           PathCase{"C:\\音楽", "C:\\音楽\\Load.stg"},
                                           PathCase{"", "Load.stg"}));

// The test framework builds a new fixture for each test, so the folder starts empty and the load
// count, pauses and faults do not carry over.
class LineFilesTest : public ::testing::Test {
 protected:
  std::filesystem::path FileOf(const std::string& name) const { return dir_.path() / name; }

  ScratchDir dir_;
  PosixFileSystem fs_;
  // Must stay below dir_ and fs_: members are initialised in order of declaration, and this one is
  // built from both.
  LineFiles files_{fs_, Cp932(), dir_.str()};
};

TEST_F(LineFilesTest, MissingFileReadsAsNothing) {
  // Read gives nullopt for a missing file and for an unreadable one alike; only the status from
  // Load tells them apart.
  EXPECT_EQ(files_.Read("Load.stg"), std::nullopt);
  const LinesRead read = files_.Load("Load.stg");
  EXPECT_TRUE(read.missing());
  EXPECT_EQ(read.path, files_.PathOf("Load.stg"));
  // Missing is final at once: no waiting.
  EXPECT_EQ(fs_.loads, 2);
  EXPECT_TRUE(fs_.pauses.empty());
}

struct HeldCase {
  const char* name;
  int heldFor;  // loads that find the file held
  ReadStatus status;
  // Loads expected in all, counting the first try.
  int loads;
  friend void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }
};

class HeldFileTest : public LineFilesTest, public ::testing::WithParamInterface<HeldCase> {};

// Six tries with a pause of 100 ms between them make five pauses, or 500 ms, before the file is
// given up as unreadable.
TEST_P(HeldFileTest, IsTriedAgainForAboutHalfASecond) {
  PutFileBytes(FileOf("Setting"), "pw\r\nmsg\r\n");
  fs_.heldFor = GetParam().heldFor;
  const LinesRead read = files_.Load("Setting");
  EXPECT_EQ(read.status, GetParam().status);
  EXPECT_EQ(fs_.loads, GetParam().loads);
  // Pauses lie between tries, so there is one fewer than loads: two loads give one pause, and a
  // file read at once gives none. No row has fewer than one load, so the size cannot go below
  // zero.
  EXPECT_EQ(fs_.pauses, std::vector<std::chrono::milliseconds>(static_cast<std::size_t>(GetParam().loads - 1),
                                                               std::chrono::milliseconds(100)));
  if (read.ok()) {
    EXPECT_EQ(read.lines, (Lines{"pw", "msg"}));
    EXPECT_TRUE(read.reason.empty());
  } else {
    EXPECT_TRUE(read.lines.empty());
    EXPECT_EQ(read.reason, "held by another program");
    // The path is filled in on failure as well, since the message to the user names it.
    EXPECT_EQ(read.path, files_.PathOf("Setting"));
  }
}

// The limit lies between 5 and 6: held for five loads, the file is read at the sixth; held for
// six, no try is left. Holding it longer adds no loads.
INSTANTIATE_TEST_SUITE_P(
    Tries, HeldFileTest,
    ::testing::Values(HeldCase{"NotHeld", 0, ReadStatus::Read, 1},
                      HeldCase{"HeldForOneTry", 1, ReadStatus::Read, 2},
                      HeldCase{"FreedAtTheLastTry", 5, ReadStatus::Read, 6},
                      HeldCase{"HeldThroughout", 6, ReadStatus::Unreadable, 6},
                      HeldCase{"HeldLonger", 60, ReadStatus::Unreadable, 6}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LineFilesTest, HeldFileIsNotReadAsMissing) {
  PutFileBytes(FileOf("ClipCopy.stg"), "a\r\n");
  // Large enough to outlast both calls below, as the first one alone uses up six loads.
  fs_.heldFor = 100;
  EXPECT_TRUE(files_.Load("ClipCopy.stg").unreadable());
  EXPECT_EQ(files_.Read("ClipCopy.stg"), std::nullopt);
}

// Something does exist under the name, so this must not count as missing. The reason's wording
// comes from the system, so the test asks only that there is one.
TEST_F(LineFilesTest, FolderInTheFilesPlaceIsUnreadable) {
  std::filesystem::create_directory(FileOf("Setting"));
  const LinesRead read = files_.Load("Setting");
  EXPECT_TRUE(read.unreadable());
  EXPECT_FALSE(read.reason.empty());
}

struct BreakCase {
  const char* name;
  const char* entry;
  friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class LineBreakInEntryTest : public LineFilesTest, public ::testing::WithParamInterface<BreakCase> {};

// An entry holding a break would come back as two lines and shift the ones after it: "a", "x\ny",
// "c" would be read as four lines. A lone CR counts, because the reader ends a line there too. The
// whole write is refused, not just the one entry.
TEST_P(LineBreakInEntryTest, IsRefusedAndTheOldFileKept) {
  const std::string before = "1\r\n2\r\n3\r\n";
  PutFileBytes(FileOf("ClipCopy.stg"), before);
  const FileWrite written = files_.Write("ClipCopy.stg", {"a", GetParam().entry, "c"});
  EXPECT_FALSE(written);
  EXPECT_FALSE(written.reason.empty());
  EXPECT_EQ(FileBytes(FileOf("ClipCopy.stg")), before);
  EXPECT_EQ(NamesIn(dir_.path()), std::set<std::string>{"ClipCopy.stg"});
}

INSTANTIATE_TEST_SUITE_P(Breaks, LineBreakInEntryTest,
                         ::testing::Values(BreakCase{"Lf", "x\ny"}, BreakCase{"Cr", "x\ry"},
                                           BreakCase{"CrLf", "x\r\ny"}, BreakCase{"TrailingLf", "x\n"},
                                           BreakCase{"OnlyCr", "\r"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LineFilesTest, WriteFailureCarriesTheSystemsReason) {
  fs_.failAt = PosixFileSystem::Step::Write;
  const FileWrite written = files_.Write("Load.stg", {"0"});
  EXPECT_FALSE(written);
  // Compared with strerror and not with a fixed text, because the wording depends on the system
  // and its locale.
  EXPECT_EQ(written.reason, std::strerror(ENOSPC));
}

TEST_F(LineFilesTest, WritesCodePageBytesAndReadsThemBack) {
  const Lines lines = {"第1曲 月の光", "C:\\音楽\\表.mp3"};
  ASSERT_TRUE(files_.Write("playlist.stg", lines));
  // The literal is split before the "1" because a hex escape takes in every hex digit that
  // follows, so "\xE61" would be read as one escape.
  EXPECT_EQ(FileBytes(FileOf("playlist.stg")),
            "\x91\xE6" "1\x8B\xC8 \x8C\x8E\x82\xCC\x8C\xF5\r\nC:\\\x89\xB9\x8A\x79\\\x95\x5C.mp3\r\n");
  EXPECT_EQ(files_.Read("playlist.stg"), lines);
}

TEST_F(LineFilesTest, TextOutsideCodePageRoundTripsAsUtf8) {
  const Lines lines = {"한글 노래", "Ω≠✓", "🎵"};
  ASSERT_TRUE(files_.Write("playlist.stg", lines));
  // "Ω≠" alone would fit the code page, but the file has a single encoding, so the other text
  // takes it to UTF-8 as well.
  EXPECT_EQ(FileBytes(FileOf("playlist.stg")), kBom + "한글 노래\r\nΩ≠✓\r\n🎵\r\n");
  EXPECT_EQ(files_.Read("playlist.stg"), lines);
}

TEST_F(LineFilesTest, ReadsFilesWrittenWithLfOnly) {
  // Mixes three things the reader must accept together: LF endings, code page bytes without a
  // mark, and a last line without a terminator.
  PutFileBytes(FileOf("Setting"), "abc\n\x8C\x8E\n1");
  EXPECT_EQ(files_.Read("Setting"), (Lines{"abc", "月", "1"}));
}

// The second version is much shorter, so writing over the old bytes in place would leave the tail
// of the first one behind.
TEST_F(LineFilesTest, RewriteReplacesTheWholeFile) {
  ASSERT_TRUE(files_.Write("ClipCopy.stg", {"a much longer first version", "2", "3"}));
  ASSERT_TRUE(files_.Write("ClipCopy.stg", {"b"}));
  EXPECT_EQ(FileBytes(FileOf("ClipCopy.stg")), "b\r\n");
  EXPECT_EQ(NamesIn(dir_.path()), std::set<std::string>{"ClipCopy.stg"});
}

TEST_F(LineFilesTest, TemporariesLeftBesideTheProgramsFilesAreRemoved) {
  for (const char* name : {"Load.stg.tmp", "Setting.tmp", "ClipCopy.stg.tmp", "playlist.stg.tmp", "Setting",
                           "other.tmp", "Setting.tmp.tmp"})
    PutFileBytes(FileOf(name), "x");
  // Only a program file's name with one ".tmp" added is removed. "other.tmp" belongs to no program
  // file, and "Setting.tmp.tmp" would need "Setting.tmp" to be one. The result counts files
  // removed, not names tried, so the second call gives 0.
  EXPECT_EQ(files_.RemoveTemporaries(kProgramFiles), 4);
  EXPECT_EQ(NamesIn(dir_.path()), (std::set<std::string>{"Setting", "other.tmp", "Setting.tmp.tmp"}));
  // Nothing left: nothing to do.
  EXPECT_EQ(files_.RemoveTemporaries(kProgramFiles), 0);
}

// A file missing from this list would have its leftover temporary passed over by the cleanup.
TEST(ProgramFiles, NameEveryRoomsFile) {
  const std::set<std::string_view> names(kProgramFiles.begin(), kProgramFiles.end());
  for (std::string_view own : {std::string_view(kWindowStateFile), std::string_view(kSettingsFile),
                               kClipCopyFile, std::string_view(kPlaylistFile)})
    EXPECT_EQ(names.count(own), 1u) << own;
  // The set drops duplicates, so the sizes differ if a name is listed twice.
  EXPECT_EQ(names.size(), kProgramFiles.size());
}

TEST_F(LineFilesTest, RemoveDeletesTheFile) {
  ASSERT_TRUE(files_.Write("playlist.stg", {"x"}));
  EXPECT_TRUE(files_.Remove("playlist.stg"));
  EXPECT_EQ(files_.Read("playlist.stg"), std::nullopt);
  // With the file gone there is nothing to delete, and that is reported as false.
  EXPECT_FALSE(files_.Remove("playlist.stg"));
}

// A save must not create the folder it is pointed at, so the scratch folder stays empty.
TEST_F(LineFilesTest, FolderThatDoesNotExistFailsAndCreatesNothing) {
  LineFiles elsewhere(fs_, Cp932(), (dir_.path() / "gone").string());
  EXPECT_FALSE(elsewhere.Write("Load.stg", {"0", "0", "6525"}));
  EXPECT_EQ(elsewhere.Read("Load.stg"), std::nullopt);
  EXPECT_TRUE(NamesIn(dir_.path()).empty());
}

struct FailureCase {
  const char* name;
  PosixFileSystem::Step step;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class LineFilesFailureTest : public LineFilesTest, public ::testing::WithParamInterface<FailureCase> {};

// Each row breaks one step of a save: creating the temporary, writing it, syncing it, or renaming
// it over the old file. Since the old file is replaced only by the rename, a fault at any of these
// must leave its bytes as they were.
TEST_P(LineFilesFailureTest, FailsAndKeepsThePreviousFileWithNoTemporary) {
  ASSERT_TRUE(files_.Write("Load.stg", {"300", "-120", "2055"}));
  const std::string before = FileBytes(FileOf("Load.stg"));
  // Set only after the first save, which has to succeed so that there is a previous file to keep.
  fs_.failAt = GetParam().step;
  EXPECT_FALSE(files_.Write("Load.stg", {"0", "0", "6525"}));
  EXPECT_EQ(FileBytes(FileOf("Load.stg")), before);
  EXPECT_EQ(NamesIn(dir_.path()), std::set<std::string>{"Load.stg"});
  // The fault gone, the next save goes through.
  fs_.failAt.reset();
  EXPECT_TRUE(files_.Write("Load.stg", {"0", "0", "6525"}));
  EXPECT_EQ(FileBytes(FileOf("Load.stg")), "0\r\n0\r\n6525\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LineFilesFailureTest,
    ::testing::Values(FailureCase{"ReadOnlyFolder", PosixFileSystem::Step::CreateTemporary},
                      FailureCase{"DiskFullWhileWriting", PosixFileSystem::Step::Write},
                      FailureCase{"SyncFails", PosixFileSystem::Step::Sync},
                      FailureCase{"RenameFails", PosixFileSystem::Step::Rename}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LineFilesTest, TemporaryThatCannotBeCreatedKeepsThePreviousFile) {
  // The name fits the folder, but the temporary beside it is longer than
  // any file name may be: this fails even for root.
  const std::string name(245, 'n');
  const std::string before = "300\r\n-120\r\n2055\r\n";
  PutFileBytes(FileOf(name), before);
  EXPECT_FALSE(files_.Write(name, {"0", "0", "6525"}));
  EXPECT_EQ(FileBytes(FileOf(name)), before);
  EXPECT_EQ(NamesIn(dir_.path()), std::set<std::string>{name});
}

TEST_F(LineFilesTest, FailedSwapRemovesTheTemporary) {
  // A non-empty folder where the file should be: the temporary is written
  // in full, then cannot take the folder's place.
  std::filesystem::create_directory(FileOf("Load.stg"));
  // Its contents are checked at the end, to show that the folder was neither emptied nor replaced.
  PutFileBytes(FileOf("Load.stg") / "inside", "keep");
  EXPECT_FALSE(files_.Write("Load.stg", {"0", "0", "6525"}));
  EXPECT_EQ(NamesIn(dir_.path()), std::set<std::string>{"Load.stg"});
  EXPECT_EQ(FileBytes(FileOf("Load.stg") / "inside"), "keep");
  EXPECT_EQ(files_.Read("Load.stg"), std::nullopt);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// ---- The read limit ----------------------------------------------------

enum class Fill { Sparse, Repeat };

struct LimitCase {
  const char* name;
  Fill fill;
  std::uint64_t size;      // Sparse: the file's size
  std::string unit;        // Repeat: what is written `times` times
  std::size_t times;
  std::string tail;        // Repeat: then this
  ReadStatus status;
  std::size_t lines;       // when Read
  const char* reason;      // part of the reason when TooLarge
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class ReadLimitTest : public LineFilesTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ReadLimitTest, RefusesAFilePastTheLimitAtOnceAndReadsOneWithin) {
  const LimitCase& c = GetParam();
  const std::filesystem::path file = FileOf("playlist.stg");
  if (c.fill == Fill::Sparse) {
    PutFileBytes(file, "");
    std::filesystem::resize_file(file, c.size);  // a hole: no disk used
  } else {
    std::string bytes;
    bytes.reserve(c.unit.size() * c.times + c.tail.size());
    for (std::size_t i = 0; i < c.times; ++i) bytes += c.unit;
    PutFileBytes(file, bytes + c.tail);
  }
  const LinesRead read = files_.Load("playlist.stg");
  EXPECT_EQ(read.status, c.status);
  // Too large is final at once: no second try, no pause.
  EXPECT_EQ(fs_.loads, 1);
  EXPECT_TRUE(fs_.pauses.empty());
  if (c.status == ReadStatus::Read) {
    EXPECT_EQ(read.lines.size(), c.lines);
    EXPECT_TRUE(read.stamp.has_value());
  } else {
    EXPECT_TRUE(read.unreadable());
    EXPECT_TRUE(read.lines.empty());
    EXPECT_FALSE(read.stamp.has_value());
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
    // Past the size, nothing at all was read into memory.
    if (c.fill == Fill::Sparse) {
      EXPECT_EQ(fs_.largestRead, 0u);
    }
  }
  // The file is left as it was.
  EXPECT_EQ(std::filesystem::file_size(file), c.fill == Fill::Sparse ? c.size : c.unit.size() * c.times + c.tail.size());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ReadLimitTest,
    ::testing::Values(
        LimitCase{"AtTheSizeLimit", Fill::Sparse, kLargestLineFile, "", 0, "", ReadStatus::Read, 1, ""},
        LimitCase{"OneBytePastTheSize", Fill::Sparse, kLargestLineFile + 1, "", 0, "", ReadStatus::TooLarge, 0,
                  "64 MB"},
        LimitCase{"JustUnderAGibibyte", Fill::Sparse, (std::uint64_t{1} << 30) - 1, "", 0, "",
                  ReadStatus::TooLarge, 0, "64 MB"},
        LimitCase{"FourGibibytesAndOne", Fill::Sparse, (std::uint64_t{4} << 30) + 1, "", 0, "",
                  ReadStatus::TooLarge, 0, "64 MB"},
        LimitCase{"MostLines", Fill::Repeat, 0, "\n", kMostLines, "", ReadStatus::Read, kMostLines, ""},
        LimitCase{"CrLfIsOneLineEnd", Fill::Repeat, 0, "\r\n", kMostLines, "", ReadStatus::Read, kMostLines, ""},
        LimitCase{"OneLineTooMany", Fill::Repeat, 0, "\n", kMostLines + 1, "", ReadStatus::TooLarge, 0,
                  "1048576 行"},
        LimitCase{"LoneCrsTooMany", Fill::Repeat, 0, "\r", kMostLines + 1, "", ReadStatus::TooLarge, 0,
                  "1048576 行"},
        LimitCase{"ALastLineWithoutItsEndCounts", Fill::Repeat, 0, "\n", kMostLines, "x", ReadStatus::TooLarge,
                  0, "1048576 行"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Stamps ------------------------------------------------------------

TEST_F(LineFilesTest, AReadCarriesTheStampThatTellsALaterWriteByAnotherProgram) {
  const std::filesystem::path file = FileOf("playlist.stg");
  PutFileBytes(file, "A\r\nC:\\a.mp3\r\n");
  const auto then = std::filesystem::last_write_time(file);
  const LinesRead read = files_.Load("playlist.stg");
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read.stamp.has_value());
  EXPECT_EQ(read.stamp->size, 13u);
  EXPECT_EQ(files_.StampOf("playlist.stg"), read.stamp);
  // Rewritten in place with as many bytes: only the write time tells.
  PutFileBytes(file, "B\r\nC:\\b.mp3\r\n");
  std::filesystem::last_write_time(file, then + std::chrono::seconds(2));
  EXPECT_NE(files_.StampOf("playlist.stg"), read.stamp);
  // Cut to half: the size tells, whatever the time.
  PutFileBytes(file, "A\r\nC:");
  std::filesystem::last_write_time(file, then);
  EXPECT_NE(files_.StampOf("playlist.stg"), read.stamp);
  std::filesystem::remove(file);
  EXPECT_EQ(files_.StampOf("playlist.stg"), std::nullopt);
}

}  // namespace
}  // namespace velmora
