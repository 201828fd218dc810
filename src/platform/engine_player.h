#pragma once
// The media player over an audio engine: the player's promises (a stop
// returns to the start, positions stay within the file, the end leaves the
// player stopped) kept whatever the engine does.
#include <memory>
#include <string>

#include "platform/audio_engine.h"
#include "platform/media_player.h"

namespace velmora {

class EnginePlayer final : public MediaPlayer {
 public:
  explicit EnginePlayer(std::unique_ptr<AudioEngine> engine);
  ~EnginePlayer() override;
  EnginePlayer(const EnginePlayer&) = delete;
  EnginePlayer& operator=(const EnginePlayer&) = delete;

  std::string FileName() const override { return source_.kind == AudioSource::kMusic ? source_.fullPath : ""; }
  bool SetFileName(const std::string& path) override;
  double CurrentPosition() const override;
  void SetCurrentPosition(double seconds) override;
  double Duration() const override;
  int PlayState() const override { return state_; }
  void Play() override;
  void Pause() override;
  void Stop() override;
  std::string GetMediaInfoString(int selector) const override;

 private:
  void Close();
  void Rewind();
  void OnEnded();

  std::unique_ptr<AudioEngine> owned_;
  AudioEngine& engine_;
  AudioSource source_;
  int state_ = 0;
};

}  // namespace velmora
