#pragma once
// Background music on the bar: the player MP1, the transport commands, the
// seek bar, the playlist window with its file, and continuous play.
#include <cstdint>
#include <functional>
#include <memory>

#include "bar/form1_win.h"
#include "music/playlist_file.h"
#include "music/playlist_win.h"
#include "platform/media_player.h"

namespace velmora {

class BackgroundMusic {
 public:
  using PlayerFactory = std::function<std::unique_ptr<MediaPlayer>()>;
  // `player` is MP1; `makeProbe` makes the playlist window's probe players,
  // one on each thread that probes dropped files.
  BackgroundMusic(Form1& bar, Services& services, const LineFiles& files, MediaPlayer& player,
                  PlayerFactory makeProbe);
  ~BackgroundMusic();
  BackgroundMusic(const BackgroundMusic&) = delete;
  BackgroundMusic& operator=(const BackgroundMusic&) = delete;

  void OpenPlaylistWindow();
  void LoadPlaylist();
  void SavePlaylist();
  void ClosePlaylistWindow();

  // Transport: each does nothing while no file is open.
  void PlayCommand();
  void PauseCommand();
  void StopCommand();

  void UpdatePositionBar();
  void OnEndOfStream();

  Playlist* PlaylistWindow() const { return playlist_.get(); }
  // 32 bits, where the first lists had 16: continuous play goes on past
  // entry 32 767.
  std::int32_t PlayIndex = 0;

 private:
  void PlayEntry(int index);
  bool StartEntry(int index);
  void CannotPlay(const std::string& path);
  void SeekPress();
  void SeekMove();

  Form1& bar_;
  Services& services_;
  PlaylistFile playlistFile_;
  MediaPlayer& MP1;
  PlayerFactory makeProbe_;
  int closedListener_ = 0;
  std::unique_ptr<Playlist> playlist_;
};

}  // namespace velmora
