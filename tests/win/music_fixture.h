#pragma once
// The bar with its background music on scripted players.
#include <algorithm>
#include <memory>
#include <mutex>

#include "bar_fixture.h"
#include "fake_player.h"
#include "hdrop_data_object.h"
#include "music/background_music_win.h"
#include "music/music_players_win.h"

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
  // The probes are made on the threads that probe a drop: each a scripted
  // player that knows MP1's media, or with `realProbe` the program's own.
  void StartMusic(bool realProbe = false) {
    Start();
    music = std::make_unique<BackgroundMusic>(*bar, services, *files, MP1,
                                              [this, realProbe]() -> std::unique_ptr<MediaPlayer> {
      if (realProbe) return MakeMusicProbe();
      auto probe = std::make_unique<FakePlayer>();
      probe->media = MP1.media;
      probe->onOpen = [this](const std::string& path) {
        if (path.empty()) return;  // a close
        std::lock_guard<std::mutex> lock(probeMutex);
        probeOpened.push_back(path);
      };
      return probe;
    });
  }
  // What the probes opened, in no particular order: they run side by side.
  std::vector<std::string> ProbeOpened() {
    std::lock_guard<std::mutex> lock(probeMutex);
    std::vector<std::string> sorted = probeOpened;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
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

  // A real OLE drag of a shell file list, dropped with the pointer over the
  // list; then the window's messages until the drop is listed.
  DWORD DropOnList(Playlist& list, const std::vector<std::string>& paths) {
    const DWORD effect = StartDrop(list, paths);
    PumpUntil([&] { return !list.IsOpen() || !list.Dropping(); });
    return effect;
  }

  // The drag alone: returns as the drag does.
  DWORD StartDrop(Playlist& list, const std::vector<std::string>& paths, DWORD allowed = DROPEFFECT_COPY) {
    std::vector<std::wstring> wide;
    for (const auto& p : paths) wide.push_back(Wide(p));
    HdropDataObject data(wide);
    AlwaysDrop source;
    RECT r;
    GetWindowRect(list.MusicListHandle(), &r);
    SetForegroundWindow(list.hwnd());
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    DWORD effect = DROPEFFECT_NONE;
    DoDragDrop(&data, &source, allowed, &effect);
    return effect;
  }

  // Runs the thread's messages until `done` holds, for at most `ms`;
  // `done` is asked after each message, so nothing runs past it.
  template <class Done>
  bool PumpUntil(Done done, DWORD ms = 10000) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
      if (done()) return true;
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (done()) return true;
      }
      if (GetTickCount64() >= end) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }

  void DoubleClickEntry(Playlist& list, int index) {
    list.Select(index);
    SendMessageW(list.hwnd(), WM_COMMAND, MAKEWPARAM(1, LBN_DBLCLK), reinterpret_cast<LPARAM>(list.MusicListHandle()));
  }

  FakePlayer MP1;
  std::mutex probeMutex;
  std::vector<std::string> probeOpened;
  std::unique_ptr<BackgroundMusic> music;
};

}  // namespace velmora::testing
