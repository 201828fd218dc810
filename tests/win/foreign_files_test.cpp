// Files saved by other editors, read by the real program: UTF-8 without a
// mark (today's Notepad), UTF-16 with its mark (Notepad's "Unicode"), lone
// CR line ends.
#include <gtest/gtest.h>

#include "clip_fixture.h"
#include "lock_fixture.h"

namespace velmora::testing {
namespace {

// "山田 太郎" as UTF-8 and as UTF-16 LE.
const std::string kNameUtf8 = "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E";
const std::string kNameUtf16 = std::string("\x71\x5C\x30\x75\x20\x00\x2A\x59\xCE\x90", 10);

std::string Utf16Le(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

class ForeignLockSettings : public LockTest {};

TEST_F(ForeignLockSettings, Utf8WithoutAMarkGivesTheMessageAndAJapanesePasswordOpens) {
  PutSettings(kNameUtf8 + "\r\n" + kNameUtf8 + "\r\n0\r\n0\r\n0\r\n");
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(z.IsOpen());
  EXPECT_EQ(z.Caption(LockControl::MessageL), kNameUtf8);
  Type(L"山田 太郎");
  z.UnlockAttempt();
  ASSERT_TRUE(WaitChecked());
  EXPECT_FALSE(z.IsOpen());
  EXPECT_EQ(feedback.beeps, 0);
}

class ForeignClipFile : public ClipTest {};

TEST_F(ForeignClipFile, Utf16WithAMarkFillsTheMenu) {
  WriteFileBytes(ClipFile(), "\xFF\xFE" + kNameUtf16 + Utf16Le("\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n"));
  StartClip(false);
  EXPECT_EQ(bar->MenuCaption(Command::mnuCCMA1), kNameUtf8);
  EXPECT_EQ(bar->MenuCaption(Command::mnuCCother4), "g");
}

TEST_F(ForeignClipFile, LoneCrLineEndsGiveSevenEntriesAndTheEditorWritesCrLf) {
  WriteFileBytes(ClipFile(), "a\rb\rc\rd\re\rf\rg\r");
  StartClip(false);
  const char* const expected[] = {"a", "b", "c", "d", "e", "f", "g"};
  for (size_t i = 0; i < kClipEntryCount; ++i) EXPECT_EQ(bar->MenuCaption(kClipItems[i]), expected[i]);
  bar->Run(Command::mnuCBCsetting);
  ASSERT_TRUE(clip->Editor() && clip->Editor()->IsOpen());
  EXPECT_EQ(TextOf(clip->Editor()->Box(6)), L"g");
  clip->Editor()->OKB_Click();
  EXPECT_EQ(ReadFileBytes(ClipFile()), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
}

}  // namespace
}  // namespace velmora::testing
