/*
 * Checks the round trip of the seven clip texts between memory and their file, and what an entry
 * puts on the clipboard. The file tests use real files in a scratch directory, read and written
 * through LineFiles with a CP932 codec, so line ends and encoding are covered along with the clip
 * functions. Loading has two results from the same lines: menu captions, which fall back to the
 * design texts, and editor texts, which fall back to empty. Saving is checked twice, as exact
 * bytes and as the captions read back.
 */
#include "clip/clip_entries.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/line_file.h"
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

// One codec for all the tests, built on first use.
const IconvCodec& Cp932() {
  static const IconvCodec codec("CP932");
  return codec;
}

// The copy menu's captions before loading, as the bar defines them.
const ClipTexts kDesign = {"1", "2", "ホームページアドレス", "Other1", "Other2", "Other3", "Other4"};

// GoogleTest builds a new fixture for each test, so each has its own ScratchDir and LineFiles
// objects.
class ClipFileTest : public ::testing::Test {
 protected:
  std::string FileName() const { return std::string(kClipCopyFile); }
  std::optional<std::vector<std::string>> ReadFile() const { return files_.Read(kClipCopyFile); }

  // The order matters: files_ is initialised from fs_ and dir_, so both must be declared before
  // it.
  ScratchDir dir_;
  PosixFileSystem fs_;
  LineFiles files_{fs_, Cp932(), dir_.str()};
};

struct LoadCase {
  // Also becomes the test's name through the generator below, so it must be unique and made of
  // letters and digits.
  const char* name;
  const char* bytes;  // nullptr: no file
  ClipTexts captions;
  ClipTexts editor;
  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the
  // struct's raw bytes.
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ClipLoadTest : public ClipFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ClipLoadTest, FileGivesTheCaptionsAndTheEditorTexts) {
  const LoadCase& c = GetParam();
  // A null pointer leaves the file out, while "" creates an empty one; both must load alike.
  if (c.bytes) PutFileBytes(dir_.path() / FileName(), c.bytes);
  // Lines replace captions from the first on, and entries past the last line keep their design
  // text. With three lines, entries four to seven stay Other1 to Other4, while the editor shows
  // them empty.
  EXPECT_EQ(ApplyClipLines(kDesign, ReadFile()), c.captions);
  EXPECT_EQ(ClipEditorTexts(ReadFile()), c.editor);
}

// Lines past the seventh are dropped, as NineLines shows with 8a and 9a. Spaces and ampersands
// come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipLoadTest,
    ::testing::Values(
        LoadCase{"NoFile",
                 nullptr,
                 {"1", "2", "ホームページアドレス", "Other1", "Other2", "Other3", "Other4"},
                 {"", "", "", "", "", "", ""}},
        LoadCase{"EmptyFile",
                 "",
                 {"1", "2", "ホームページアドレス", "Other1", "Other2", "Other3", "Other4"},
                 {"", "", "", "", "", "", ""}},
        LoadCase{"ThreeLines",
                 "a@example.jp\r\nb@example.jp\r\nhttp://example.jp/\r\n",
                 {"a@example.jp", "b@example.jp", "http://example.jp/", "Other1", "Other2", "Other3", "Other4"},
                 {"a@example.jp", "b@example.jp", "http://example.jp/", "", "", "", ""}},
        LoadCase{"NineLines",
                 "1a\r\n2a\r\n3a\r\n4a\r\n5a\r\n6a\r\n7a\r\n8a\r\n9a\r\n",
                 {"1a", "2a", "3a", "4a", "5a", "6a", "7a"},
                 {"1a", "2a", "3a", "4a", "5a", "6a", "7a"}},
        // An empty line is an empty entry, not the end of the file.
        LoadCase{"EmptyLine",
                 "x\r\n\r\nz\r\n",
                 {"x", "", "z", "Other1", "Other2", "Other3", "Other4"},
                 {"x", "", "z", "", "", "", ""}},
        LoadCase{"Spaces",
                 "  \r\n \r\n",
                 {"  ", " ", "ホームページアドレス", "Other1", "Other2", "Other3", "Other4"},
                 {"  ", " ", "", "", "", "", ""}},
        LoadCase{"Ampersand",
                 "&a\r\nR&&D\r\n&\r\n",
                 {"&a", "R&&D", "&", "Other1", "Other2", "Other3", "Other4"},
                 {"&a", "R&&D", "&", "", "", "", ""}},
        // 山田 in CP932, and a last line without its CR LF.
        LoadCase{"CodePageAndUnterminatedLast",
                 "\x8E\x52\x93\x63\r\nlast",
                 {"山田", "last", "ホームページアドレス", "Other1", "Other2", "Other3", "Other4"},
                 {"山田", "last", "", "", "", "", ""}},
        // Text the code page cannot hold comes as UTF-8 after a mark.
        LoadCase{"OutsideTheCodePage",
                 "\xEF\xBB\xBF김민준\r\n①😀\r\n",
                 {"김민준", "①😀", "ホームページアドレス", "Other1", "Other2", "Other3", "Other4"},
                 {"김민준", "①😀", "", "", "", "", ""}}),
    [](const auto& p) { return std::string(p.param.name); });

// One character outside CP932, here 김, turns the whole file into UTF-8 behind a single mark,
// including text the code page could hold.
TEST_F(ClipFileTest, SavedTextsComeBackAsTheSevenCaptions) {
  const ClipTexts typed = {"a@example.jp", "", "http://例え.jp/", "  ", "&x", "김", "7"};
  ASSERT_TRUE(files_.Write(kClipCopyFile, ClipFileLines(typed)));
  // The literal is split after the mark because the a that follows is a hex digit and would be
  // read as part of the \xBF escape.
  EXPECT_EQ(FileBytes(dir_.path() / FileName()),
            "\xEF\xBB\xBF" "a@example.jp\r\n\r\nhttp://例え.jp/\r\n  \r\n&x\r\n김\r\n7\r\n");
  EXPECT_EQ(ApplyClipLines(kDesign, ReadFile()), typed);
}

// Seven bare line ends differ from an empty file: they load as seven empty captions, where an
// empty file leaves the design texts in place.
TEST_F(ClipFileTest, SevenEmptyTextsAreSevenEmptyLines) {
  ASSERT_TRUE(files_.Write(kClipCopyFile, ClipFileLines(ClipTexts{})));
  EXPECT_EQ(FileBytes(dir_.path() / FileName()), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(ApplyClipLines(kDesign, ReadFile()), ClipTexts{});
}

// An unreplaced break would split its entry and push each later one down a line. CR LF counts as
// one break and gives one space, but LF CR counts as two, so "g\n\rh" becomes g and h with two
// spaces between.
TEST_F(ClipFileTest, LineBreaksInATextBecomeSpacesSoTheEntriesKeepTheirLines) {
  const ClipTexts typed = {"a\nb", "c\r\nd", "e\rf", "\r\n\r\n", "g\n\rh", "", "7"};
  ASSERT_TRUE(files_.Write(kClipCopyFile, ClipFileLines(typed)));
  EXPECT_EQ(FileBytes(dir_.path() / FileName()), "a b\r\nc d\r\ne f\r\n  \r\ng  h\r\n\r\n7\r\n");
  EXPECT_EQ(ApplyClipLines(kDesign, ReadFile()), (ClipTexts{"a b", "c d", "e f", "  ", "g  h", "", "7"}));
}

struct CopyCase {
  const char* name;
  const char* entry;
  // nullopt means there is nothing to copy, which is the result for an empty entry; spaces alone
  // still count as text.
  std::optional<std::string> copied;
  friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class ClipboardTextTest : public ::testing::TestWithParam<CopyCase> {};

// An ampersand is copied as it stands, neither doubled nor removed, and a design caption is copied
// like any other text.
TEST_P(ClipboardTextTest, GivesTheEntryAsStored) {
  EXPECT_EQ(ClipboardTextOf(GetParam().entry), GetParam().copied);
}

INSTANTIATE_TEST_SUITE_P(Entries, ClipboardTextTest,
                         ::testing::Values(CopyCase{"Empty", "", std::nullopt},
                                           CopyCase{"Spaces", "   ", "   "},
                                           CopyCase{"Ampersand", "R&D &a", "R&D &a"},
                                           CopyCase{"Design", "ホームページアドレス", "ホームページアドレス"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora
