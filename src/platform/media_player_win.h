#pragma once
// The media player over DirectShow: one filter graph per open file, the
// graph's events delivered to a private message-only window so that the end
// of a track is reported on the thread that created the player. The thread
// must have COM initialised (apartment-threaded) and pump messages.
#include <windows.h>

#include <dshow.h>
#include <wrl/client.h>

#include <string>

#include "platform/media_player.h"
#include "platform/notice_window_win.h"

namespace velmora {

class DirectShowPlayer final : public MediaPlayer {
 public:
  DirectShowPlayer();
  ~DirectShowPlayer() override;
  DirectShowPlayer(const DirectShowPlayer&) = delete;
  DirectShowPlayer& operator=(const DirectShowPlayer&) = delete;

  std::string FileName() const override;
  bool SetFileName(const std::string& path) override;
  double CurrentPosition() const override;
  void SetCurrentPosition(double seconds) override;
  double Duration() const override;
  int PlayState() const override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  std::string GetMediaInfoString(int selector) const override;

 private:
  void Close();
  void OnGraphEvents();

  NoticeWindow notices_{[this](WPARAM) { OnGraphEvents(); }};
  Microsoft::WRL::ComPtr<IGraphBuilder> graph_;
  Microsoft::WRL::ComPtr<IMediaControl> control_;
  Microsoft::WRL::ComPtr<IMediaSeeking> seeking_;
  Microsoft::WRL::ComPtr<IMediaEventEx> events_;
  std::string fileName_;
  std::string title_;
  std::string author_;
};

}  // namespace velmora
