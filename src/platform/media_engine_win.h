#pragma once
// Media Foundation, for the files DirectShow has no source for: the player
// over the Media Engine (audio only) and the probe over the Source Reader.
// Nothing of Media Foundation loads until the first file is given to one.
#include <memory>
#include <string>

#include "platform/media_player.h"

namespace velmora {

// The bar's player through Media Foundation. The thread must have COM
// initialised and pump messages: the end of a file is told through them.
std::unique_ptr<MediaPlayer> MakeMediaFoundationPlayer();

// The playlist's probe through Media Foundation: opens a file only to learn
// what it holds, and lets go of it before SetFileName returns.
class MediaFoundationProbe final : public MediaPlayer {
 public:
  std::string FileName() const override { return fileName_; }
  bool SetFileName(const std::string& path) override;
  double CurrentPosition() const override { return 0; }
  void SetCurrentPosition(double) override {}
  double Duration() const override { return duration_; }
  int PlayState() const override { return 0; }
  void Play() override {}
  void Pause() override {}
  void Stop() override {}
  std::string GetMediaInfoString(int selector) const override;

 private:
  std::string fileName_, title_, author_;
  double duration_ = 0;
};

}  // namespace velmora
