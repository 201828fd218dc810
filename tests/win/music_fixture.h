#pragma once
// The bar with its background music on scripted players.
#include <memory>

#include "bar_fixture.h"
#include "fake_player.h"
#include "hdrop_data_object.h"
#include "music/background_music_win.h"

namespace velmora::testing {

inline void PumpMessages(int rounds = 5) {
  MSG msg;
  for (int i = 0; i < rounds; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

class MusicTest : public BarTest {
 protected:
  void StartMusic() {
    Start();
    music = std::make_unique<BackgroundMusic>(*bar, services, *files, MP1, [this] {
      auto probe = std::make_unique<FakePlayer>();
      probe->media = MP1.media;
      lastProbe = probe.get();
      return probe;
    });
  }
  void TearDown() override {
    music.reset();
    BarTest::TearDown();
  }

  // A file in the program folder, and the media the players find there.
  std::string Song(const std::wstring& name, FakePlayer::Media media) {
    WriteFileBytes(folder + L"\\" + name, "");
    const std::string path = Utf8(folder + L"\\" + name);
    MP1.media[path] = media;
    return path;
  }

  // Two tracks the players know, "A" and "B".
  std::pair<std::string, std::string> TwoSongs() {
    return {Song(L"a.mp3", {"A", ""}), Song(L"b.mp3", {"B", ""})};
  }

  Playlist& OpenListOf(const std::vector<PlaylistEntry>& entries) {
    Playlist& list = OpenList();
    for (const PlaylistEntry& e : entries) list.Append(e);
    return list;
  }

  Playlist& OpenList() {
    music->OpenPlaylistWindow();
    Playlist* list = music->PlaylistWindow();
    EXPECT_TRUE(list && list->IsOpen());
    return *list;
  }

  // A real OLE drag of a shell file list, dropped with the pointer over the list.
  DWORD DropOnList(Playlist& list, const std::vector<std::string>& paths) {
    std::vector<std::wstring> wide;
    for (const auto& p : paths) wide.push_back(Wide(p));
    HdropDataObject data(wide);
    AlwaysDrop source;
    RECT r;
    GetWindowRect(list.MusicListHandle(), &r);
    SetForegroundWindow(list.hwnd());
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    DWORD effect = DROPEFFECT_NONE;
    DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
    PumpMessages();
    return effect;
  }

  void DoubleClickEntry(Playlist& list, int index) {
    list.Select(index);
    SendMessageW(list.hwnd(), WM_COMMAND, MAKEWPARAM(1, LBN_DBLCLK), reinterpret_cast<LPARAM>(list.MusicListHandle()));
  }

  FakePlayer MP1;
  FakePlayer* lastProbe = nullptr;
  std::unique_ptr<BackgroundMusic> music;
};

}  // namespace velmora::testing
