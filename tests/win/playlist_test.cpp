// The playlist window: drops, the file, double-click, its menu, Exit and close.
#include "music_fixture.h"

namespace velmora::testing {
namespace {

TEST_F(MusicTest, OpensCentredWithContinuousPlayAndTheFilesEntries) {
  // Five lines make two pairs and one title left over at the end.
  WriteFileBytes(PathOf(L"playlist.stg"), "A\r\nC:\\a.mp3\r\nB\r\nC:\\b.mp3\r\nlonely title\r\n");
  StartMusic();
  Playlist& list = OpenList();
  ASSERT_EQ(list.Count(), 2);  // the title without a path is not added
  EXPECT_EQ(list.Title(1), "B");
  EXPECT_EQ(list.Path(1), "C:\\b.mp3");
  EXPECT_TRUE(list.ContinuousPlay());
  RECT r, client;
  GetWindowRect(list.hwnd(), &r);
  GetClientRect(list.hwnd(), &client);
  // At 15 twips to the pixel, 4215 / 15 = 281 and 3195 / 15 = 213. The size is that of the client
  // area, without the frame.
  EXPECT_EQ(client.right, 281);  // 4215 x 3195 twips
  EXPECT_EQ(client.bottom, 213);
  // Halving whole numbers can lose half a pixel on either side, so one pixel of difference is
  // allowed.
  EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  // A window without an owner does not hold the bar back: both can be used at once.
  EXPECT_EQ(GetWindow(list.hwnd(), GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));  // the bar stays usable
}

TEST_F(MusicTest, DroppedFilesAreListedByTitleInDropOrderDuplicatesKept) {
  StartMusic();
  const std::string both = Song(L"both.mp3", {"曲名", "作者"});
  // One tag is enough for the form title-author, and the dash stays even when the other side is
  // empty. Only a file with neither tag is listed by its file name.
  const std::string titleOnly = Song(L"title.mp3", {"Title", ""});
  const std::string authorOnly = Song(L"author.ogg", {"", "Author"});
  const std::string none = Song(L"素の音.wav", {"", ""});
  Playlist& list = OpenList();
  // `both` is dropped first and last, so the list must keep five rows for four different files.
  EXPECT_EQ(DropOnList(list, {both, titleOnly, authorOnly, none, both}), DWORD{DROPEFFECT_COPY});
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Title(0), "曲名-作者");
  EXPECT_EQ(list.Title(1), "Title-");
  EXPECT_EQ(list.Title(2), "-Author");
  EXPECT_EQ(list.Title(3), "素の音.wav");
  EXPECT_EQ(list.Title(4), "曲名-作者");
  EXPECT_EQ(list.Path(3), none);
  // Each file was opened once by a probe; the bar's player opened none.
  std::vector<std::string> each{both, titleOnly, authorOnly, none, both};
  // The expected paths are sorted before the comparison, so the order of opening is not what is
  // tested. `both` is in it twice, once for each time it was dropped.
  std::sort(each.begin(), each.end());
  EXPECT_EQ(ProbeOpened(), each);
  EXPECT_TRUE(MP1.opened.empty());
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(MusicTest, DragOfSomethingElseIsRefused) {
  StartMusic();
  Playlist& list = OpenList();
  TextDataObject text;
  // Starts as a copy, so that the refusal has to be written by the drop target and cannot be the
  // value passed in.
  DWORD effect = DROPEFFECT_COPY;
  IDropTarget* target = list.DropTarget();
  target->DragEnter(&text, MK_LBUTTON, POINTL{0, 0}, &effect);
  EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
  target->DragLeave();
}

TEST_F(MusicTest, AnUnsupportedFileStopsTheDropShowsTheMessageAndClosesTheWindow) {
  StartMusic();
  const std::string first = Song(L"one.mp3", {"One", "X"});
  const std::string bad = Song(L"bad.mp3", {.unsupported = true});
  const std::string third = Song(L"three.mp3", {"Three", "Y"});
  Playlist& list = OpenList();
  // The files are taken in order: the first is added, the second stops the drop, and the third is
  // never listed.
  DropOnList(list, {first, bad, third});
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text, L"この形式のファイルには対応していません");
  EXPECT_EQ(feedback.messages[0].title, L"MOON REEL");
  EXPECT_EQ(feedback.messages[0].icon, UINT{MB_ICONEXCLAMATION});
  EXPECT_FALSE(list.IsOpen());
  // Closing the window saves what was added before the bad file, so the first song is not lost
  // with the drop.
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "One-X\r\n" + first + "\r\n");
}

TEST_F(MusicTest, ReopeningThePlaylistWhileTheMessageIsUpKeepsTheNewWindow) {
  StartMusic();
  const std::string first = Song(L"one.mp3", {"One", "X"});
  const std::string bad = Song(L"bad.mp3", {.unsupported = true});
  Playlist& list = OpenList();
  // Kept as a value, because reopening replaces the window and its handle must still be there to
  // compare.
  const HWND old = list.hwnd();
  // The box is modal to the playlist only: the bar's music icon still works.
  feedback.whileShown = [&] { LeftClick(Inside(ControlId::BGML)); };
  // The click runs inside this call, while the message is up. It closes the old window, which
  // saves the first file, and opens a new one that reads it. When the message returns, the drop
  // must close only the window it began in, not the one now open.
  DropOnList(list, {first, bad});
  // Asked for afresh, since `list` refers to the playlist from before the reopening.
  Playlist& now = *music->PlaylistWindow();
  EXPECT_TRUE(now.IsOpen());
  EXPECT_NE(now.hwnd(), old);
  ASSERT_EQ(now.Count(), 1);  // the first file, saved when the old window closed
  EXPECT_EQ(now.Title(0), "One-X");
}

TEST_F(MusicTest, AFileThePlayerRefusesEndsTheDropSilently) {
  StartMusic();
  const std::string first = Song(L"one.mp3", {"One", "X"});
  const std::string third = Song(L"three.mp3", {"Three", "Y"});
  Playlist& list = OpenList();
  // Unlike an unsupported format, a file that cannot be opened ends the drop without a message and
  // leaves the window open. The song after it is still not added, so the count stays at one.
  DropOnList(list, {first, Utf8(folder + L"\\missing.mp3"), third});
  EXPECT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.IsOpen());
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(MusicTest, DoubleClickPlaysTheEntryOnTheBar) {
  StartMusic();
  const auto [a, b] = TwoSongs();
  Playlist& list = OpenListOf({{"A-", a}, {"B-", b}});
  DoubleClickEntry(list, 1);
  EXPECT_EQ(MP1.FileName(), b);
  EXPECT_EQ(MP1.PlayState(), 2);
  // The first call the player gets is the stop, ahead of those that load and start the new song.
  EXPECT_EQ(MP1.log.front(), "stop");
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "B-");
  // The index counts from 0, as the rows do.
  EXPECT_EQ(music->PlayIndex, 1);
}

TEST_F(MusicTest, DoubleClickWithNothingSelectedChangesNothing) {
  StartMusic();
  const std::string a = Song(L"a.mp3", {"A", ""});
  Playlist& list = OpenList();
  list.Append({"A-", a});
  // Starts a song first, so that a stray stop or restart would have something to disturb.
  DoubleClickEntry(list, 0);
  MP1.log.clear();
  list.Select(-1);
  // The notification is sent directly, with control id 1 in the low word and the double-click code
  // in the high one, so that it arrives while the selection is -1.
  SendMessageW(list.hwnd(), WM_COMMAND, MAKEWPARAM(1, LBN_DBLCLK), reinterpret_cast<LPARAM>(list.MusicListHandle()));
  EXPECT_TRUE(MP1.log.empty());
  EXPECT_EQ(MP1.PlayState(), 2);
}

TEST_F(MusicTest, DoubleClickOnAFileThatIsGoneSaysSoAndKeepsTheMusic) {
  StartMusic();
  const auto [a, b] = TwoSongs();
  Playlist& list = OpenListOf({{"A-", a}, {"B-", b}});
  // Song A must be playing, or there would be no music to keep.
  DoubleClickEntry(list, 0);
  ASSERT_EQ(MP1.PlayState(), 2);
  // Gone since it was listed: neither the disk nor the player has it.
  ASSERT_TRUE(DeleteFileW(Wide(b).c_str()));
  // The disk and the player's own table of media are separate in this test, so the file is taken
  // out of both.
  MP1.media.erase(b);
  MP1.log.clear();
  DoubleClickEntry(list, 1);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text, Wide("このファイルを再生できません。\n" + b));
  EXPECT_EQ(MP1.FileName(), a);
  EXPECT_EQ(MP1.PlayState(), 2);
  // An empty log means the player was not even told to stop: the entry is found unplayable before
  // the current song is touched. Caption and index therefore still belong to A.
  EXPECT_TRUE(MP1.log.empty());
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "A-");
  EXPECT_EQ(music->PlayIndex, 0);
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(MusicTest, ContinuousPlayFollowsTheListAndWrapsAround) {
  StartMusic();
  const auto [a, b] = TwoSongs();
  Playlist& list = OpenListOf({{"A-", a}, {"B-", b}});
  DoubleClickEntry(list, 0);
  // The end of a track moves play from row 0 to row 1, and the second end moves it from row 1, the
  // last, back to row 0. The selection follows each time.
  MP1.FinishTrack();
  EXPECT_EQ(MP1.FileName(), b);
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "B-");
  EXPECT_EQ(list.Selected(), 1);
  MP1.FinishTrack();
  EXPECT_EQ(MP1.FileName(), a);
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_EQ(music->PlayIndex, 0);
}

TEST_F(MusicTest, ContinuousPlayOffStopsAtTheEndAndKeepsTheTitle) {
  StartMusic();
  const auto [a, b] = TwoSongs();
  Playlist& list = OpenListOf({{"A-", a}, {"B-", b}});
  // Continuous play is on when the window opens, so choosing the item once turns it off.
  list.RunMenu(Playlist::mnuContinuePlay);
  EXPECT_FALSE(list.ContinuousPlay());
  DoubleClickEntry(list, 1);
  MP1.FinishTrack();
  EXPECT_EQ(MP1.PlayState(), 0);
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "B-");
  // Row 1 was the last of two. With nothing to follow it the index goes to -1, while the caption
  // keeps the title of the song that ended.
  EXPECT_EQ(music->PlayIndex, -1);  // the last entry ended
}

TEST_F(MusicTest, EndOfTrackWithTheWindowClosedDoesNothing) {
  StartMusic();
  const auto [a, b] = TwoSongs();
  Playlist& list = OpenListOf({{"A-", a}, {"B-", b}});
  DoubleClickEntry(list, 0);
  // Closed, not moved away by Exit, so there is no open list to take the next song from when the
  // track ends.
  list.Close();
  MP1.FinishTrack();
  EXPECT_EQ(MP1.FileName(), a);
  EXPECT_EQ(music->PlaylistWindow()->IsOpen(), false);  // not created again
}

TEST_F(MusicTest, DeleteAndClearKeepTheMusicAndTheIndex) {
  StartMusic();
  const std::string a = Song(L"a.mp3", {"A", ""});
  Playlist& list = OpenList();
  for (const char* t : {"1", "2", "3"}) list.Append({t, a});
  // Plays the last of the three rows, so that the deletions below happen in front of it.
  DoubleClickEntry(list, 2);
  list.Select(0);
  list.RunMenu(Playlist::mnuDelete);
  // Row 0 is gone and "3" now stands in row 1, yet the play index is still 2 at the end: it does
  // not follow its entry when rows move, and it stays even when the list is empty.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Title(0), "2");
  list.Select(-1);
  list.RunMenu(Playlist::mnuDelete);  // nothing selected: nothing removed
  EXPECT_EQ(list.Count(), 2);
  list.RunMenu(Playlist::mnuClearList);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(MP1.PlayState(), 2);
  EXPECT_EQ(music->PlayIndex, 2);
}

TEST_F(MusicTest, ExitMovesTheWindowAwaySavesAndTheCommandBringsItBackCentred) {
  StartMusic();
  Playlist& list = OpenList();
  list.Append({"T1", "C:\\1.mp3"});
  list.Append({"T2", "C:\\2.mp3"});
  list.ExitB_Click();
  RECT r;
  GetWindowRect(list.hwnd(), &r);
  // -10000 / 15 is -666.67, which rounds to -667. The window is out of sight but still open.
  EXPECT_EQ(r.top, -667);  // -10000 twips
  EXPECT_TRUE(list.IsOpen());
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "T1\r\nC:\\1.mp3\r\nT2\r\nC:\\2.mp3\r\n");
  bar->Run(Command::mnuShowBGMPL);
  Playlist& again = *music->PlaylistWindow();
  ASSERT_TRUE(again.IsOpen());
  // Two entries, not four: the list is read afresh from the file and not added to what the hidden
  // window held.
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.Title(0), "T1");
  EXPECT_TRUE(again.ContinuousPlay());
  // A top edge below 0 would mean the window was still where Exit had put it.
  GetWindowRect(again.hwnd(), &r);
  EXPECT_GT(r.top, 0);
}

TEST_F(MusicTest, TheMusicIconOpensThePlaylist) {
  StartMusic();
  LeftClick(Inside(ControlId::BGML));
  // Checked before the next line uses the pointer, which would be null if the click had opened
  // nothing.
  ASSERT_NE(music->PlaylistWindow(), nullptr);
  EXPECT_TRUE(music->PlaylistWindow()->IsOpen());
}

TEST_F(MusicTest, BarExitSavesTheOpenPlaylist) {
  StartMusic();
  Playlist& list = OpenList();
  // Both lines hold Japanese text, and each of the title's five characters takes two bytes in the
  // file.
  list.Append({"日本語の曲", "C:\\曲\\歌.mp3"});
  bar->Run(Command::mnuExit);
  // Code page 932 holds the text: the file stays plain Shift-JIS.
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")),
            "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x8b\xc8\r\nC:\\\x8b\xc8\\\x89\xcc.mp3\r\n");
}

TEST_F(MusicTest, BarExitWithoutThePlaylistLeavesItsFileAlone) {
  // These two lines would read as one entry, but the playlist is never opened here, so the exit
  // has no list to save over them.
  WriteFileBytes(PathOf(L"playlist.stg"), "keep\r\nme\r\n");
  StartMusic();
  bar->Run(Command::mnuExit);
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), "keep\r\nme\r\n");
}

TEST_F(MusicTest, APathTheCodePageCannotHoldSurvivesTheFile) {
  StartMusic();
  Playlist& list = OpenList();
  // Hangul has no place in code page 932. Saved with substitute characters, the path would no
  // longer name the file, so the test reads both strings back through a new window and compares
  // them whole.
  list.Append({"한국어 노래", "C:\\음악\\노래.mp3"});
  list.Close();
  Playlist& again = OpenList();
  ASSERT_EQ(again.Count(), 1);
  EXPECT_EQ(again.Title(0), "한국어 노래");
  EXPECT_EQ(again.Path(0), "C:\\음악\\노래.mp3");
}


// ---- Long lists and entries that cannot be played ------------------------

// `n` entries all naming `path`, titled by their index.
std::vector<PlaylistEntry> NumberedEntries(int n, const std::string& path) {
  // Sharing one path lets a single media file stand for thousands of rows, while the titles still
  // tell which row is playing.
  std::vector<PlaylistEntry> entries;
  entries.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) entries.push_back({std::to_string(i), path});
  return entries;
}

TEST_F(MusicTest, ContinuousPlayGoesOnPastEntry32767) {
  StartMusic();
  const std::string a = Song(L"a.mp3", {"A", ""});
  Playlist& list = OpenList();
  list.SetAll(NumberedEntries(40000, a));
  // 32767 is the largest value of a signed 16-bit integer. The step to 32768 would turn negative
  // in such a variable, so index, caption and selection are each checked past it.
  DoubleClickEntry(list, 32767);
  ASSERT_EQ(music->PlayIndex, 32767);
  MP1.FinishTrack();
  EXPECT_EQ(music->PlayIndex, 32768);
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "32768");
  EXPECT_EQ(list.Selected(), 32768);
  EXPECT_EQ(MP1.PlayState(), 2);
  // The last of the forty thousand wraps to the first.
  DoubleClickEntry(list, 39999);
  // Rows run from 0 to 39999, so the one after 39999 is 0.
  MP1.FinishTrack();
  EXPECT_EQ(music->PlayIndex, 0);
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "0");
}

TEST_F(MusicTest, ContinuousPlaySkipsGoneFilesAndMarksThem) {
  StartMusic();
  const std::string a = Song(L"a.mp3", {"A", ""});
  const std::string gone = Utf8(folder + L"\\gone.mp3");           // not on the disk
  const std::string refused = Song(L"refused.mp3", {"R", ""});      // the player refuses it
  // The file is on the disk but the player will not take it, so the two bad rows fail in different
  // ways.
  MP1.media[refused].refused = true;
  std::vector<PlaylistEntry> entries = NumberedEntries(40000, a);
  entries[32768].path = gone;
  entries[32769].path = refused;
  Playlist& list = OpenList();
  list.SetAll(entries);
  DoubleClickEntry(list, 32767);
  // Play goes from 32767 over 32768 (gone) and 32769 (refused) to 32770, which plays. Two failures
  // in a row are still below the three that end a run.
  MP1.FinishTrack();
  EXPECT_EQ(MP1.FileName(), a);
  EXPECT_EQ(MP1.PlayState(), 2);
  EXPECT_EQ(music->PlayIndex, 32770);
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "32770");
  EXPECT_EQ(list.Selected(), 32770);
  EXPECT_TRUE(list.Skipped(32768));
  EXPECT_TRUE(list.Skipped(32769));
  EXPECT_FALSE(list.Skipped(32770));
  EXPECT_TRUE(feedback.messages.empty());  // unattended: no message box
}

TEST_F(MusicTest, ThreeUnplayableEntriesInARowEndTheRunWithTheTitleShownAsSkipped) {
  StartMusic();
  const std::string a = Song(L"a.mp3", {"A", ""});
  const std::string gone = Utf8(folder + L"\\gone.mp3");
  std::vector<PlaylistEntry> entries = NumberedEntries(40000, gone);
  // The one playable row among forty thousand. Without a limit, the search for the next song would
  // try all the others before it came back here.
  entries[32767].path = a;
  Playlist& list = OpenList();
  list.SetAll(entries);
  DoubleClickEntry(list, 32767);
  MP1.opened.clear();
  MP1.FinishTrack();
  // Rows 32768, 32769 and 32770 are tried and fail, and the run ends there. The index and the
  // caption stay on the last row tried.
  EXPECT_NE(MP1.PlayState(), 2);
  EXPECT_EQ(music->PlayIndex, 32770);
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "【スキップ】32770");
  for (int i : {32768, 32769, 32770}) EXPECT_TRUE(list.Skipped(i)) << i;
  EXPECT_FALSE(list.Skipped(32771));  // never tried
  EXPECT_TRUE(feedback.messages.empty());
  // Back on the disk: a double-click plays it and clears its mark.
  const std::string back = Song(L"gone.mp3", {"G", ""});
  // The new song must have exactly the path the rows already name, or the double-click would prove
  // nothing.
  ASSERT_EQ(back, gone);
  DoubleClickEntry(list, 32769);
  EXPECT_EQ(MP1.PlayState(), 2);
  EXPECT_FALSE(list.Skipped(32769));
  // This row names the same file, now playable, but keeps its mark: a mark belongs to the row and
  // is cleared only when that row plays.
  EXPECT_TRUE(list.Skipped(32768));
}

// The program's files, noting the pointer the thread shows while each is
// read or written.
class PointerWitness final : public FileSystem {
 public:
  // Holds a reference only, so the real file system must outlive the witness.
  explicit PointerWitness(FileSystem& real) : real_(real) {}
  FileRead Load(const std::string& path, std::uint64_t largest) override {
    // Noted before the call is passed on, so the wait pointer has to be up before the reading
    // starts.
    atLoad = GetCursor();
    return real_.Load(path, largest);
  }
  // Passed on without a note; only loading and writing are watched.
  std::optional<FileStamp> StampOf(const std::string& path) override { return real_.StampOf(path); }
  FileWrite ReplaceAll(const std::string& path, std::string_view bytes) override {
    atWrite = GetCursor();
    return real_.ReplaceAll(path, bytes);
  }
  bool Remove(const std::string& path) override { return real_.Remove(path); }
  // Null until the first call, so a load or a write that never happened fails the comparison with
  // the wait pointer.
  HCURSOR atLoad = nullptr, atWrite = nullptr;

 private:
  FileSystem& real_;
};

TEST_F(MusicTest, TheWaitPointerShowsWhileTheListIsReadAndSaved) {
  StartMusic();
  PointerWitness witness(fs);
  const LineFiles watched(witness, codec, Utf8(folder));
  // Replaces the music that StartMusic made with one whose list files go through the witness. Its
  // factory gives no player, and none is needed, as nothing is dropped here.
  music = std::make_unique<BackgroundMusic>(*bar, services, watched, MP1, [] { return std::unique_ptr<MediaPlayer>(); });
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW), wait = LoadCursorW(nullptr, IDC_WAIT);
  // Sets a known pointer first, so that putting it back afterwards can be told from leaving the
  // wait pointer up.
  SetCursor(arrow);
  Playlist& list = OpenList();
  EXPECT_EQ(witness.atLoad, wait);
  EXPECT_EQ(GetCursor(), arrow);  // and back after
  list.Append({"A", "C:\\a.mp3"});  // an unchanged list writes nothing
  list.ExitB_Click();
  EXPECT_EQ(witness.atWrite, wait);
  EXPECT_EQ(GetCursor(), arrow);
  // `music` belongs to the fixture and would outlive this function, while the witness and
  // `watched` are locals that end with it.
  music.reset();  // before the witness goes
}

}  // namespace
}  // namespace velmora::testing
