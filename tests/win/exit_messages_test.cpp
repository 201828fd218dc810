// The exit command saves the bar's place and the playlist: what cannot be
// written is told in one box, with each file's path and the system's reason.
#include <gtest/gtest.h>

#include "music_fixture.h"
#include "platform/system_error_win.h"

namespace velmora::testing {
namespace {

// A folder with a file in it where the temporary of `name` would go: no
// one, an administrator included, can save `name` then.
void BlockSaving(const std::wstring& path) {
  ASSERT_TRUE(CreateDirectoryW((path + L".tmp").c_str(), nullptr));
  WriteFileBytes(path + L".tmp\\inside", "x");
}

size_t Count(const std::wstring& text, const std::wstring& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class ExitMessages : public MusicTest {};

TEST_F(ExitMessages, EveryFileThatCouldNotBeWrittenIsListedInOneBox) {
  WriteFileBytes(PathOf(L"Load.stg"), "0\r\n0\r\n6525\r\n");
  StartMusic();
  const auto [a, b] = TwoSongs();
  OpenListOf({{"A", a}, {"B", b}});
  BlockSaving(PathOf(L"Load.stg"));
  BlockSaving(PathOf(L"playlist.stg"));
  bar->Run(Command::mnuExit);
  ASSERT_EQ(feedback.messages.size(), 1u);
  const std::wstring& text = feedback.messages[0].text;
  EXPECT_EQ(Count(text, PathOf(L"Load.stg")), 1u) << Utf8(text);
  EXPECT_EQ(Count(text, PathOf(L"playlist.stg")), 1u) << Utf8(text);
  EXPECT_GE(Count(text, Wide(SystemErrorText(ERROR_ACCESS_DENIED))), 1u) << Utf8(text);
  EXPECT_EQ(feedback.messages[0].icon, UINT{MB_ICONEXCLAMATION});
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "0\r\n0\r\n6525\r\n");
}

TEST_F(ExitMessages, OneFileThatCouldNotBeWrittenIsTheOnlyText) {
  StartMusic();
  const auto [a, b] = TwoSongs();
  OpenListOf({{"A", a}});
  BlockSaving(PathOf(L"Load.stg"));
  bar->Run(Command::mnuExit);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text,
            Wide("ウインドウの位置を保存できませんでした。\n" + Utf8(PathOf(L"Load.stg")) + "\n" +
                 SystemErrorText(ERROR_ACCESS_DENIED)));
  EXPECT_NE(ReadFileBytes(PathOf(L"playlist.stg")), "<missing>");
}

TEST_F(ExitMessages, AfterTheExitMessagesShowOneByOneAgain) {
  StartMusic();
  BlockSaving(PathOf(L"Load.stg"));
  bar->Run(Command::mnuExit);
  ASSERT_EQ(feedback.messages.size(), 1u);
  feedback.Message(nullptr, L"one", L"Velmora", 0);
  feedback.Message(nullptr, L"two", L"Velmora", 0);
  EXPECT_EQ(feedback.messages.size(), 3u);
}

}  // namespace
}  // namespace velmora::testing
