#include "lock/lock_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "common/password_record.h"
#include "support/iconv_codec.h"
#include "support/posix_file_system.h"
#include "support/scratch_dir.h"

namespace velmora {
namespace {

class LockSettingsTest : public ::testing::Test {
 protected:
  void Put(const std::string& bytes) { test::PutFileBytes(dir_.path() / "Setting", bytes); }

  test::ScratchDir dir_;
  test::PosixFileSystem fs_;
  test::IconvCodec codec_{"CP932"};
  // Declared last because it is built from the three members above, and members are initialised in
  // declaration order.
  LineFiles files_{fs_, codec_, dir_.str()};
};

TEST_F(LockSettingsTest, TheMessageIsLineTwoAsRead) {
  Put("pw\r\n \x83\x8d\x83\x62\x83\x4e\x92\x86 \r\n1\r\n0\r\n0\r\n");  // " ロック中 " in CP932
  // The blanks around the text belong to the message; only the line end is removed.
  EXPECT_EQ(ReadLockMessage(files_), " ロック中 ");
  Put("pw\r\n\r\n");
  EXPECT_EQ(ReadLockMessage(files_), "");
  Put("\r\nmessage");  // no line end after the last line
  EXPECT_EQ(ReadLockMessage(files_), "message");
}

TEST_F(LockSettingsTest, NoFileOrFewerThanTwoLinesIsNoMessage) {
  EXPECT_EQ(ReadLockMessage(files_), std::nullopt);
  // An empty file counts like a missing one, whereas an empty second line, as in the test above,
  // is an empty message.
  Put("");
  EXPECT_EQ(ReadLockMessage(files_), std::nullopt);
  Put("password only\r\n");
  EXPECT_EQ(ReadLockMessage(files_), std::nullopt);
}

struct AttemptCase {
  const char* name;
  const char* file;  // nullptr: no file
  const char* typed;
  UnlockResult result;
  friend void PrintTo(const AttemptCase& c, std::ostream* os) { *os << c.name; }
};

class AttemptUnlockTest : public LockSettingsTest, public ::testing::WithParamInterface<AttemptCase> {};

TEST_P(AttemptUnlockTest, ChecksLineOneAndWipesTheTypedCopy) {
  const AttemptCase& c = GetParam();
  // A null file leaves the directory without a Setting file, which is another case than an empty
  // one, though both end as SettingsUnreadable.
  if (c.file) Put(c.file);
  std::string typed = c.typed;
  // The string is taken by reference and emptied whatever the result, even when the file can't be
  // read, so a caller can't try again with the same variable.
  EXPECT_EQ(AttemptUnlock(files_, typed), c.result);
  EXPECT_TRUE(typed.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lock, AttemptUnlockTest,
    ::testing::Values(AttemptCase{"ClearRight", "abc\r\nmsg\r\n", "abc", UnlockResult::Unlocked},
                      AttemptCase{"ClearOtherCase", "abc\r\nmsg\r\n", "ABC", UnlockResult::WrongPassword},
                      AttemptCase{"ClearEmptyBox", "abc\r\nmsg\r\n", "", UnlockResult::WrongPassword},
                      AttemptCase{"EmptyPasswordEmptyBox", "\r\nmsg\r\n", "", UnlockResult::Unlocked},
                      // Line 1 alone is enough for an attempt.
                      AttemptCase{"OneLine", "abc", "abc", UnlockResult::Unlocked},
                      AttemptCase{"JapaneseClear", "\x94\xe9\x96\xa7\r\n", "秘密", UnlockResult::Unlocked},
                      AttemptCase{"NoFile", nullptr, "abc", UnlockResult::SettingsUnreadable},
                      AttemptCase{"EmptyFile", "", "", UnlockResult::SettingsUnreadable}),
    [](const ::testing::TestParamInfo<AttemptCase>& p) { return std::string(p.param.name); });

TEST_F(LockSettingsTest, ARecordOpensOnlyWithItsPassword) {
  const std::optional<std::string> record = MakePasswordRecord("秘密のパス");
  ASSERT_TRUE(record);
  Put(*record + "\r\nmsg\r\n0\r\n0\r\n0\r\n");
  // The right text without its last character, so a matching beginning must not be enough.
  std::string wrong = "秘密のパ";
  EXPECT_EQ(AttemptUnlock(files_, wrong), UnlockResult::WrongPassword);
  std::string right = "秘密のパス";
  EXPECT_EQ(AttemptUnlock(files_, right), UnlockResult::Unlocked);
}

TEST_F(LockSettingsTest, TheTypedBytesAreOverwrittenNotJustDropped) {
  Put("abc\r\n");
  std::string typed = "a typed password long enough for the heap";
  // Pointer and size are taken before the call: afterwards size() is 0, and all_of over an empty
  // range would pass without looking at a byte.
  const char* bytes = typed.data();
  const std::size_t size = typed.size();
  AttemptUnlock(files_, typed);
  // An assert rather than an expect, since a replaced buffer would leave the pointer aimed at
  // freed memory.
  ASSERT_EQ(typed.data(), bytes);  // the buffer is kept, so it can be looked at
  EXPECT_TRUE(std::all_of(bytes, bytes + size, [](char ch) { return ch == '\0'; }));
}

}  // namespace
}  // namespace velmora
