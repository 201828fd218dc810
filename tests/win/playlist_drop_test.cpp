// Drops of real files on the playlist with the program's own probe: they are
// probed off the window's thread, listed in order as they come, and the
// window keeps answering meanwhile.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "music_fixture.h"

namespace velmora::testing {
namespace {

std::wstring MediaFileW(const wchar_t* name) {
  std::wstring path = Wide(VELMORA_MEDIA_DIR) + L"\\" + name;
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

// The playlist file holds text in the ANSI code page.
std::string CodePage932(const std::string& utf8) {
  const std::wstring w = Wide(utf8);
  const int n = WideCharToMultiByte(932, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(932, 0, w.data(), static_cast<int>(w.size()), bytes.data(), n, nullptr, nullptr);
  return bytes;
}

class PlaylistDropTest : public MusicTest {
 protected:
  // `n` copies of the test media in the program folder, NN-<name>, and the
  // titles the playlist lists them under.
  std::vector<std::string> Album(int n, std::vector<std::string>* titles = nullptr) {
    struct Kind {
      const wchar_t* file;
      const char* title;
    };
    static constexpr Kind kKinds[] = {{L"titled.mp3", "テスト曲-作曲者"}, {L"tone.wav", nullptr}};
    std::vector<std::string> paths;
    for (int i = 0; i < n; ++i) {
      const Kind& kind = kKinds[i % 2];
      const std::wstring name = (i < 10 ? L"0" : L"") + std::to_wstring(i) + L"-" + kind.file;
      const std::wstring path = folder + L"\\" + name;
      EXPECT_TRUE(CopyFileW(MediaFileW(kind.file).c_str(), path.c_str(), FALSE));
      paths.push_back(Utf8(path));
      if (titles) titles->push_back(kind.title ? kind.title : Utf8(name));
    }
    return paths;
  }

  Playlist& OpenWithRealProbe() {
    StartMusic(/*realProbe=*/true);
    return OpenList();
  }

  static std::vector<std::string> Titles(const Playlist& list) {
    std::vector<std::string> titles;
    for (int i = 0; i < list.Count(); ++i) titles.push_back(list.Title(i));
    return titles;
  }

  // The pointer the window shows over its list.
  static HCURSOR CursorOverList(Playlist& list) {
    SendMessageW(list.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(list.MusicListHandle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  }
};

TEST_F(PlaylistDropTest, ManyFilesAreListedInOrderAsTheyComeWhileTheWindowAnswers) {
  constexpr int kFiles = 40;
  std::vector<std::string> titles;
  const std::vector<std::string> paths = Album(kFiles, &titles);
  Playlist& list = OpenWithRealProbe();
  EXPECT_EQ(StartDrop(list, paths), DWORD{DROPEFFECT_COPY});
  ASSERT_TRUE(list.Dropping());

  // A right press on the list while the files are probed: its menu opens.
  PostMessageW(list.MusicListHandle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
  ASSERT_TRUE(PumpUntil([&] { return !windows.shownMenus.empty(); }));
  EXPECT_EQ(windows.shownMenus.front(), list.Menu());
  const int listedWhenTheMenuOpened = list.Count();
  EXPECT_LT(listedWhenTheMenuOpened, kFiles);

  // The progress shows in the title strip and in the pointer.
  const std::wstring progress = list.ProgressText();
  EXPECT_EQ(progress.substr(progress.find(L" / ")), L" / 40") << Utf8(progress);
  EXPECT_EQ(CursorOverList(list), LoadCursorW(nullptr, IDC_APPSTARTING));

  // The list fills, always a head of the drop in its order.
  int seen = 0;
  ASSERT_TRUE(PumpUntil([&] {
    const std::vector<std::string> now = Titles(list);
    if (!std::equal(now.begin(), now.end(), titles.begin())) return true;  // out of order: the checks below say so
    seen = std::max(seen, static_cast<int>(now.size()));
    return !list.Dropping();
  }));
  EXPECT_EQ(Titles(list), titles);
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Path(i), paths[static_cast<size_t>(i)]);
  EXPECT_TRUE(list.ProgressText().empty());
  EXPECT_EQ(CursorOverList(list), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_TRUE(feedback.messages.empty());
}

// A failing file in the middle: the entries before it stay, it and the rest do not.
struct MiddleFailure {
  const char* name;
  const wchar_t* file;  // copied from the test media; nullptr: a file that is not there
  bool message;         // unsupported: the message, then the window closes
};

void PrintTo(const MiddleFailure& c, std::ostream* os) { *os << c.name; }

class PlaylistDropFailure : public PlaylistDropTest, public ::testing::WithParamInterface<MiddleFailure> {};

TEST_P(PlaylistDropFailure, EndsTheDropThere) {
  const MiddleFailure& c = GetParam();
  std::vector<std::string> titles;
  std::vector<std::string> paths = Album(12, &titles);
  const std::wstring odd = folder + L"\\odd.mp3";
  if (c.file) ASSERT_TRUE(CopyFileW(MediaFileW(c.file).c_str(), odd.c_str(), FALSE));
  paths.insert(paths.begin() + 6, Utf8(odd));
  Playlist& list = OpenWithRealProbe();
  DropOnList(list, paths);

  std::string expected;
  for (size_t i = 0; i < 6; ++i) expected += titles[i] + "\r\n" + paths[i] + "\r\n";
  if (c.message) {
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0].text, L"この形式のファイルには対応していません");
    EXPECT_EQ(feedback.messages[0].title, L"MOON REEL");
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), CodePage932(expected));
  } else {
    EXPECT_TRUE(feedback.messages.empty());
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(Titles(list), std::vector<std::string>(titles.begin(), titles.begin() + 6));
    EXPECT_FALSE(list.Dropping());
  }
}

INSTANTIATE_TEST_SUITE_P(PlaylistDrop, PlaylistDropFailure,
                         ::testing::Values(MiddleFailure{"not_music", L"notmusic.mp3", true},
                                           MiddleFailure{"refused", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing in the middle of a drop: the probing stops, the entries shown are saved.
class PlaylistDropClosed : public PlaylistDropTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlaylistDropClosed, SavesTheEntriesShown) {
  const bool byTheBar = GetParam();
  constexpr int kFiles = 60;
  const std::vector<std::string> paths = Album(kFiles);
  Playlist& list = OpenWithRealProbe();
  StartDrop(list, paths);
  ASSERT_TRUE(PumpUntil([&] { return list.Count() >= 3; }));
  const std::vector<PlaylistEntry> shown = list.Entries();
  ASSERT_LT(static_cast<int>(shown.size()), kFiles);
  if (byTheBar) bar->Run(Command::mnuExit);
  else list.Close();
  EXPECT_FALSE(list.IsOpen());
  const std::string saved = ReadFileBytes(PathOf(L"playlist.stg"));
  std::string expected;
  for (const std::string& line : FormatPlaylist(shown)) expected += line + "\r\n";
  EXPECT_EQ(saved, CodePage932(expected));
  // Nothing comes after: the workers are gone and the file stays.
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(ReadFileBytes(PathOf(L"playlist.stg")), saved);
}

INSTANTIATE_TEST_SUITE_P(PlaylistDrop, PlaylistDropClosed, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "by_the_bar" : "the_window"; });

TEST_F(PlaylistDropTest, ASecondDropWhileTheFirstIsProbedComesAfterIt) {
  const std::vector<std::string> paths = Album(24);
  const std::vector<std::string> first(paths.begin(), paths.begin() + 20), second(paths.begin() + 20, paths.end());
  Playlist& list = OpenWithRealProbe();
  StartDrop(list, first);
  ASSERT_EQ(list.Count(), 0);  // the second drag comes before any file of the first is listed
  StartDrop(list, second);
  ASSERT_TRUE(PumpUntil([&] { return !list.Dropping(); }));
  ASSERT_EQ(list.Count(), 24);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(list.Path(i), paths[static_cast<size_t>(i)]);
}

TEST_F(PlaylistDropTest, TheDroppedFilesAreNotHeldOpenAfterTheDrop) {
  const std::vector<std::string> paths = Album(2);
  Playlist& list = OpenWithRealProbe();
  DropOnList(list, paths);
  ASSERT_EQ(list.Count(), 2);
  for (const std::string& path : paths) {
    // Wine deletes a file that is held open; an open that shares nothing
    // fails as a delete on Windows would.
    const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << path << " is held open: " << GetLastError();
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    EXPECT_TRUE(DeleteFileW(Wide(path).c_str())) << path;
  }
}

// Only copy is answered, and only when the source allows it.
struct Allowed {
  DWORD allowed, answer;
};

void PrintTo(const Allowed& a, std::ostream* os) { *os << "allowed " << a.allowed << " answer " << a.answer; }

class PlaylistDropEffect : public PlaylistDropTest, public ::testing::WithParamInterface<Allowed> {};

TEST_P(PlaylistDropEffect, IsCopyOnlyWhenAllowed) {
  StartMusic();
  const std::string song = Song(L"a.mp3", {"A", ""});
  Playlist& list = OpenList();
  HdropDataObject data({Wide(song)});
  IDropTarget* target = list.DropTarget();
  DWORD effect = GetParam().allowed;
  target->DragEnter(&data, MK_LBUTTON, POINTL{0, 0}, &effect);
  EXPECT_EQ(effect, GetParam().answer);
  effect = GetParam().allowed;
  target->DragOver(MK_LBUTTON, POINTL{0, 0}, &effect);
  EXPECT_EQ(effect, GetParam().answer);
  effect = GetParam().allowed;
  target->Drop(&data, MK_LBUTTON, POINTL{0, 0}, &effect);
  EXPECT_EQ(effect, GetParam().answer);
  PumpUntil([&] { return !list.Dropping(); });
  EXPECT_EQ(list.Count(), GetParam().answer == DROPEFFECT_COPY ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(PlaylistDrop, PlaylistDropEffect,
                         ::testing::Values(Allowed{DROPEFFECT_COPY, DROPEFFECT_COPY},
                                           Allowed{DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_COPY},
                                           Allowed{DROPEFFECT_MOVE, DROPEFFECT_NONE},
                                           Allowed{DROPEFFECT_LINK, DROPEFFECT_NONE},
                                           Allowed{DROPEFFECT_NONE, DROPEFFECT_NONE}));

}  // namespace
}  // namespace velmora::testing
