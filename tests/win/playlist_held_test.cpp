// The playlist file held by another program while the window reads it:
// nothing the window did not read is ever written over it.
#include "file_holder.h"
#include "music_fixture.h"

namespace velmora::testing {
namespace {

constexpr const char* kStored = "A\r\nC:\\a.mp3\r\nB\r\nC:\\b.mp3\r\n";

TEST_F(MusicTest, AHeldPlaylistIsSaidOnceAndNeverWrittenOverByAnUnchangedList) {
  WriteFileBytes(PathOf(L"playlist.stg"), kStored);
  StartMusic();
  HeldFile held(PathOf(L"playlist.stg"), 30000);
  ASSERT_TRUE(held.Held());
  Playlist& list = OpenList();
  EXPECT_EQ(list.Count(), 0);
  ASSERT_EQ(feedback.messages.size(), 1u);
  const std::wstring& text = feedback.messages[0].text;
  EXPECT_EQ(text.rfind(L"プレイリストを読み込めませんでした。\n" + PathOf(L"playlist.stg") + L"\n", 0), 0u) << Utf8(text);
  EXPECT_GT(text.size(), (L"プレイリストを読み込めませんでした。\n" + PathOf(L"playlist.stg") + L"\n").size());  // the reason
  held.Release();  // a write would go through now
  list.ExitB_Click();
  bar->Run(Command::mnuShowPlaylist);  // closes the hidden window, then reads the file afresh
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), kStored);
  EXPECT_EQ(feedback.messages.size(), 1u);  // no question: the list was not changed
  // Readable now: the list is there, and saves as usual.
  Playlist& again = *music->PlaylistWindow();
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.Title(1), "B");
  again.Append({"C", "C:\\c.mp3"});
  again.Close();
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), std::string(kStored) + "C\r\nC:\\c.mp3\r\n");
}

class HeldPlaylistChanged : public MusicTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldPlaylistChanged, ReplacesTheFileOnlyWhenTheUserAgrees) {
  const bool yes = GetParam();
  WriteFileBytes(PathOf(L"playlist.stg"), kStored);
  StartMusic();
  Playlist* list = nullptr;
  {
    HeldFile held(PathOf(L"playlist.stg"), 30000);
    ASSERT_TRUE(held.Held());
    list = &OpenList();
  }
  list->Append({"New", "C:\\new.mp3"});
  feedback.answerYes = yes;
  bar->Run(Command::mnuExit);
  ASSERT_EQ(feedback.messages.size(), 2u);  // could not read; replace it?
  EXPECT_EQ(feedback.messages[1].icon, static_cast<UINT>(MB_YESNO));
  EXPECT_NE(feedback.messages[1].text.find(PathOf(L"playlist.stg")), std::wstring::npos);
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), yes ? "New\r\nC:\\new.mp3\r\n" : kStored);
}

INSTANTIATE_TEST_SUITE_P(Playlist, HeldPlaylistChanged, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Yes" : "No"; });

TEST_F(MusicTest, AMissingPlaylistIsAnEmptyListWithoutAWordAndSavesAsBefore) {
  StartMusic();
  Playlist& list = OpenList();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(feedback.messages.empty());
  list.Append({"A", "C:\\a.mp3"});
  list.RunMenu(Playlist::mnuClearList);  // changed, to nothing
  list.Close();
  ASSERT_NE(GetFileAttributesW(PathOf(L"playlist.stg").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "");
}

}  // namespace
}  // namespace velmora::testing
