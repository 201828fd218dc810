// The playlist window writes its file only when the user changed the list,
// asks before writing over a file another program rewrote since it was read,
// and treats a file that gave no entries, or is too large, as unreadable.
#include <cstdint>

#include "music_fixture.h"

namespace velmora::testing {
namespace {

// Two entries in the file's own form, a title line and then a path line, each ended by CR LF. The
// tests compare whole files with it byte for byte, so the line ends count too.
constexpr const char* kStored = "A\r\nC:\\a.mp3\r\nB\r\nC:\\b.mp3\r\n";

// A query that fails leaves the zeroed struct as it was, so a missing file gives a write time of
// zero.
FILETIME WriteTimeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// Joins the two 32-bit halves of the size. UINT64_MAX marks a failed query, so a file that is gone
// cannot pass for an empty one.
std::uint64_t SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return UINT64_MAX;
  return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// As another program would: new bytes, written a little later.
void RewriteLater(const std::wstring& path, const std::string& bytes) {
  // Read before the new bytes go in, so the later stamp is counted from the old one. Two writes
  // close together could otherwise carry the same time, and the rewrite would not show.
  const FILETIME before = WriteTimeOf(path);
  WriteFileBytes(path, bytes);
  // FILETIME counts in units of 100 nanoseconds. Adding through the 64-bit member carries from the
  // low half into the high one.
  ULARGE_INTEGER t{{before.dwLowDateTime, before.dwHighDateTime}};
  t.QuadPart += 20000000;  // two seconds
  const FILETIME later{t.LowPart, t.HighPart};
  // The right to write attributes is all SetFileTime needs, and OPEN_EXISTING keeps the bytes just
  // written.
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(file, nullptr, nullptr, &later);
  CloseHandle(file);
}

// Moves the file pointer to `size` and makes that the end, so the file gets its length without the
// test writing any bytes.
void MakeSparse(const std::wstring& path, std::uint64_t size) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
}

TEST_F(MusicTest, AnUnchangedListIsNeverWritten) {
  WriteFileBytes(PathOf(L"playlist.stg"), kStored);
  // Taken before the music starts, so that a write at any later step would show as a different
  // time.
  const FILETIME stored = WriteTimeOf(PathOf(L"playlist.stg"));
  StartMusic();
  Playlist& list = OpenList();
  ASSERT_EQ(list.Count(), 2);
  // The Exit label, the reopening and the bar's exit are three moments when a changed list would
  // be saved; this one goes through all of them unchanged.
  list.ExitB_Click();
  bar->Run(Command::mnuShowPlaylist);  // closes the hidden window, then reads the file afresh
  ASSERT_EQ(music->PlaylistWindow()->Count(), 2);
  bar->Run(Command::mnuExit);
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), kStored);
  const FILETIME now = WriteTimeOf(PathOf(L"playlist.stg"));
  EXPECT_EQ(CompareFileTime(&now, &stored), 0);  // not even the same bytes again
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(MusicTest, AnUnchangedListLeavesWhatAnotherProgramWroteSince) {
  WriteFileBytes(PathOf(L"playlist.stg"), "A\r\nC:\\a.mp3\r\n");  // the half it found
  StartMusic();
  // One entry proves that the window holds the older half. Writing that back at exit would lose
  // entry B.
  ASSERT_EQ(OpenList().Count(), 1);
  RewriteLater(PathOf(L"playlist.stg"), kStored);  // the other program finishes
  bar->Run(Command::mnuExit);
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), kStored);
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(MusicTest, AMissingFileStaysMissingUnlessTheListChanged) {
  StartMusic();
  // With no file the list opens empty, and closing it must not leave an empty file behind.
  OpenList().Close();
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "<missing>");
  Playlist& list = OpenList();
  list.Append({"A", "C:\\a.mp3"});
  list.Close();
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "A\r\nC:\\a.mp3\r\n");
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(MusicTest, ASavedListIsNotWrittenAgainUntilItChanges) {
  StartMusic();
  Playlist& list = OpenList();
  list.Append({"A", "C:\\a.mp3"});
  list.ExitB_Click();
  ASSERT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "A\r\nC:\\a.mp3\r\n");
  // Written over by another program after the Exit label: the close keeps it.
  RewriteLater(PathOf(L"playlist.stg"), kStored);
  // After Exit the window is only moved away, so this close is a second moment to save. Were the
  // list still marked as changed after the first save, it would ask or write over the other
  // program's entries.
  list.Close();
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), kStored);
  EXPECT_TRUE(feedback.messages.empty());
}

// The parameter is the user's answer to the question, true for Yes.
class ChangedOverRewritten : public MusicTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChangedOverRewritten, AsksNoFirstAndKeepsTheOtherProgramsFileOnNo) {
  const bool yes = GetParam();
  WriteFileBytes(PathOf(L"playlist.stg"), kStored);
  StartMusic();
  Playlist& list = OpenList();
  // Clearing first leaves "New" as the only entry, so the three possible contents of the file (as
  // read, as rewritten, as saved) all differ.
  list.RunMenu(Playlist::mnuClearList);
  list.Append({"New", "C:\\new.mp3"});
  RewriteLater(PathOf(L"playlist.stg"), std::string(kStored) + "C\r\nC:\\c.mp3\r\n");
  // Set before the exit, because the question is asked and answered inside that call.
  feedback.answerYes = yes;
  bar->Run(Command::mnuExit);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].icon, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(feedback.messages[0].title, L"Velmora");
  EXPECT_EQ(feedback.messages[0].text,
            L"プレイリストのファイルは、読み込んだ後でほかのプログラムに書き換えられています。\n" +
                PathOf(L"playlist.stg") + L"\nいまのリストでこのファイルを置き換えますか？");
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")),
            yes ? "New\r\nC:\\new.mp3\r\n" : std::string(kStored) + "C\r\nC:\\c.mp3\r\n");
}

INSTANTIATE_TEST_SUITE_P(Playlist, ChangedOverRewritten, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Yes" : "No"; });

TEST_F(MusicTest, AChangedListOverTheFileAsReadIsWrittenWithoutAQuestion) {
  WriteFileBytes(PathOf(L"playlist.stg"), kStored);
  StartMusic();
  Playlist& list = OpenList();
  // The entries are the same afterwards, so this must not count as a change.
  list.RunMenu(Playlist::mnuDelete);  // nothing selected: no change
  list.Close();
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), kStored);
  Playlist& again = OpenList();
  // Removing row 0 takes both of its lines, title and path, and leaves the 13 bytes of entry B out
  // of 26.
  again.Select(0);
  again.RunMenu(Playlist::mnuDelete);
  again.Close();
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "B\r\nC:\\b.mp3\r\n");
  EXPECT_TRUE(feedback.messages.empty());
}

struct UnreadCase {
  const char* name;
  // A size other than 0 wins, and `bytes` is then not used.
  std::uint64_t sparse;  // a file of this many bytes that takes no disk, or 0
  std::string bytes;     // else these
  const char* reason;    // part of the message's last line
};

class UnreadPlaylist : public MusicTest, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadPlaylist, IsSaidNamingTheFileAndKeptByteForByte) {
  const UnreadCase& c = GetParam();
  const std::wstring path = PathOf(L"playlist.stg");
  if (c.sparse) MakeSparse(path, c.sparse);
  else WriteFileBytes(path, c.bytes);
  const std::uint64_t size = SizeOf(path);
  const FILETIME stored = WriteTimeOf(path);
  StartMusic();
  // The time limit covers the opening alone. It fails if the work grows badly with one very long
  // line or with a file of nearly a gibibyte.
  const ULONGLONG start = GetTickCount64();
  Playlist& list = OpenList();
  EXPECT_LT(GetTickCount64() - start, 2000u);
  EXPECT_EQ(list.Count(), 0);
  ASSERT_EQ(feedback.messages.size(), 1u);
  const std::wstring& text = feedback.messages[0].text;
  // A search backwards from position 0 can match only at the start, so this checks how the message
  // begins; the reason is looked for separately.
  EXPECT_EQ(text.rfind(L"プレイリストを読み込めませんでした。\n" + path + L"\n", 0), 0u) << Utf8(text);
  EXPECT_NE(text.find(Wide(c.reason)), std::wstring::npos) << Utf8(text);
  EXPECT_EQ(feedback.messages[0].icon, UINT{MB_ICONEXCLAMATION});
  // The window shows no entries while the file still has its bytes, so a save at Exit or at the
  // bar's exit would wipe them.
  list.ExitB_Click();
  bar->Run(Command::mnuExit);
  EXPECT_EQ(feedback.messages.size(), 1u);  // the list was not changed: no question, no write
  EXPECT_EQ(SizeOf(path), size);
  const FILETIME now = WriteTimeOf(path);
  EXPECT_EQ(CompareFileTime(&now, &stored), 0);
  // The sparse files are judged by size and time alone, which saves reading up to a gibibyte back.
  if (!c.sparse) EXPECT_EQ(ReadFileBytes(path), c.bytes);
}

// The ten-megabyte line is small enough to be read and fails for having no entries, while the last
// two fail for their size. One byte past the limit tests the boundary itself.
INSTANTIATE_TEST_SUITE_P(
    Playlist, UnreadPlaylist,
    ::testing::Values(UnreadCase{"OneLineOfTenMegabytes", 0, std::string(10 << 20, 'x'), "項目がひとつもありません"},
                      UnreadCase{"ATitleWithoutItsPath", 0, "A\r\n", "項目がひとつもありません"},
                      UnreadCase{"JustUnderAGibibyte", (1ull << 30) - 1, "", "64 MB"},
                      UnreadCase{"OneBytePastTheLimit", kLargestLineFile + 1, "", "64 MB"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MusicTest, AChangedListOverAFileThatGaveNoEntriesIsWrittenOnlyOnYes) {
  WriteFileBytes(PathOf(L"playlist.stg"), std::string(1000, 'x'));
  StartMusic();
  Playlist& list = OpenList();
  list.Append({"New", "C:\\new.mp3"});
  feedback.answerYes = false;
  list.Close();
  // The first message came when the window opened, the second from the close.
  ASSERT_EQ(feedback.messages.size(), 2u);  // could not read; replace it?
  EXPECT_EQ(feedback.messages[1].icon, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), std::string(1000, 'x'));
  Playlist& again = OpenList();
  // Added again because the answer No left the file as it was, so the reopened list starts without
  // the entry.
  again.Append({"New", "C:\\new.mp3"});
  feedback.answerYes = true;
  again.Close();
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "New\r\nC:\\new.mp3\r\n");
}

}  // namespace
}  // namespace velmora::testing
