#pragma once
// The media player: opens one file at a time, plays it, reports position,
// duration and the file's text attributes. Positions are seconds.
#include <functional>
#include <string>

namespace velmora {

inline constexpr int kPlayStatePlaying = 2;

enum MediaInfo : int { kInfoFileName = 7, kInfoTitle = 8, kInfoAuthor = 9 };

// The text of a GetMediaInfoString selector, given the three texts.
inline std::string SelectMediaInfo(int selector, const std::string& fileName, const std::string& title,
                                   const std::string& author) {
  switch (selector) {
    case kInfoFileName: return fileName;
    case kInfoTitle: return title;
    case kInfoAuthor: return author;
    default: return {};
  }
}

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  // Full path of the open file; empty when none is open, also after a file
  // was opened that holds nothing playable.
  virtual std::string FileName() const = 0;
  // Opens `path` (UTF-8), closing what was open. false when the player
  // refuses it (missing, unreadable, a folder): nothing is open then.
  // A readable file that holds no playable audio opens "empty": true, and
  // FileName() and GetMediaInfoString(kInfoFileName) are empty.
  virtual bool SetFileName(const std::string& path) = 0;
  virtual double CurrentPosition() const = 0;
  virtual void SetCurrentPosition(double seconds) = 0;
  virtual double Duration() const = 0;
  // 0 stopped, 1 paused, 2 playing.
  virtual int PlayState() const = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  // 7: full path, 8: title, 9: author; empty when absent. UTF-8.
  virtual std::string GetMediaInfoString(int selector) const = 0;

  // Raised on the UI thread when the open file has played to its end; the
  // player has stopped by then.
  std::function<void(int result)> onEndOfStream;
};

}  // namespace velmora
