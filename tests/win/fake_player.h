#pragma once
// A scripted media player: files are known by path, with their tags, length
// and whether the player refuses them or finds nothing playable.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/media_player.h"

namespace velmora::testing {

class FakePlayer final : public MediaPlayer {
 public:
  struct Media {
    std::string title, author;
    double duration = 100;
    bool refused = false;      // SetFileName fails
    bool unsupported = false;  // opens, but no file name is reported
  };

  std::string FileName() const override { return open_; }
  bool SetFileName(const std::string& path) override {
    opened.push_back(path);
    if (onOpen) onOpen(path);
    open_.clear();
    state_ = 0;
    position_ = 0;
    const auto it = media.find(path);
    if (it == media.end() || it->second.refused) return false;
    current_ = it->second;
    if (!current_.unsupported) open_ = path;
    return true;
  }
  double CurrentPosition() const override { return position_; }
  void SetCurrentPosition(double seconds) override {
    position_ = seconds;
    log.push_back("position " + std::to_string(seconds));
  }
  double Duration() const override { return open_.empty() ? 0 : current_.duration; }
  int PlayState() const override { return state_; }
  void Play() override {
    state_ = 2;
    log.push_back("play");
  }
  void Pause() override {
    state_ = 1;
    log.push_back("pause");
  }
  void Stop() override {
    state_ = 0;
    log.push_back("stop");
  }
  std::string GetMediaInfoString(int selector) const override {
    if (open_.empty()) return {};
    switch (selector) {
      case kInfoFileName: return open_;
      case kInfoTitle: return current_.title;
      case kInfoAuthor: return current_.author;
      default: return {};
    }
  }
  // What the real player does at the end of a file.
  void FinishTrack() {
    state_ = 0;
    if (onEndOfStream) onEndOfStream(0);
  }

  std::map<std::string, Media> media;
  std::vector<std::string> opened;
  std::vector<std::string> log;
  // Told of every open, on the thread that opens.
  std::function<void(const std::string&)> onOpen;

 private:
  std::string open_;
  Media current_;
  int state_ = 0;
  double position_ = 0;
};

}  // namespace velmora::testing
