#pragma once
// A probe: a player that opens a file only to learn what it holds, its full
// path, title, author and length, for the playlist. It never plays; each
// kind of probe differs only in how it opens the file.
#include <string>

#include "platform/media_player.h"

namespace velmora {

class MediaProbe : public MediaPlayer {
 public:
  std::string FileName() const final { return fileName_; }
  // What the last file held is forgotten first, so a file refused or with
  // nothing playable never shows the one before it.
  bool SetFileName(const std::string& path) final {
    fileName_.clear();
    title_.clear();
    author_.clear();
    duration_ = 0;
    return path.empty() || Open(path);
  }
  double CurrentPosition() const final { return 0; }
  void SetCurrentPosition(double) final {}
  double Duration() const final { return duration_; }
  int PlayState() const final { return 0; }
  void Play() final {}
  void Pause() final {}
  void Stop() final {}
  std::string GetMediaInfoString(int selector) const final {
    return SelectMediaInfo(selector, fileName_, title_, author_);
  }

 protected:
  // Learns what `path` (never empty) holds into the fields below and lets
  // go of the file before it returns. false when the file is refused; a
  // file with nothing playable answers true and leaves the fields empty.
  virtual bool Open(const std::string& path) = 0;

  std::string fileName_, title_, author_;
  double duration_ = 0;
};

}  // namespace velmora
