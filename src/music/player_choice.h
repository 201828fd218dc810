#pragma once
// Each file plays through the first of two players that finds music in it.
// The bar puts DirectShow first, so whatever played before plays the same
// way, and Media Foundation second, for what a stock Windows has no
// DirectShow source for (FLAC, MPEG-4 audio, raw AAC). The probe of dropped
// files and the bar's player make the same choice, so a file listed is a
// file that plays.
#include <memory>
#include <string>

#include "platform/media_player.h"

namespace velmora {

// What one player made of a file.
enum class OpenAnswer { kRefused, kNotMusic, kMusic };

OpenAnswer AnswerOf(bool opened, const MediaPlayer& player);

// The answer of the pair: music from either, else "not music" when either
// read the file and found none (the playlist's unsupported-file message),
// else refused.
OpenAnswer Combined(OpenAnswer first, OpenAnswer second);

class PlayerChoice final : public MediaPlayer {
 public:
  enum Which { kNone = 0, kFirst = 1, kSecond = 2 };

  PlayerChoice(std::unique_ptr<MediaPlayer> first, std::unique_ptr<MediaPlayer> second);
  PlayerChoice(const PlayerChoice&) = delete;
  PlayerChoice& operator=(const PlayerChoice&) = delete;

  // Which player holds the open file, and that player (null for none).
  Which Chosen() const { return chosen_; }
  const MediaPlayer* ChosenPlayer() const { return Current(); }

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
  MediaPlayer* Current() const;

  std::unique_ptr<MediaPlayer> first_, second_;
  Which chosen_ = kNone;
};

}  // namespace velmora
