#pragma once
// The playlist's probe player: opens a file only to learn what it holds.
// Its graph decodes the file into a Null Renderer through a Sample Grabber
// that takes PCM audio alone, so no audio device is ever set up; the graph
// is released before SetFileName returns, so the file is not held open.
// Under Wine graphs with an audio renderer crash on worker threads; this one
// is safe on a few multithreaded-apartment workers, each probe on its own.
#include <string>

#include "platform/media_player.h"

namespace velmora {

class DirectShowProbe final : public MediaPlayer {
 public:
  std::string FileName() const override { return fileName_; }
  bool SetFileName(const std::string& path) override;
  double CurrentPosition() const override { return 0; }
  void SetCurrentPosition(double) override {}
  double Duration() const override { return duration_; }
  int PlayState() const override { return 0; }
  // A probe never plays.
  void Play() override {}
  void Pause() override {}
  void Stop() override {}
  std::string GetMediaInfoString(int selector) const override;

 private:
  std::string fileName_, title_, author_;
  double duration_ = 0;
};

}  // namespace velmora
