#pragma once
// One drop on the playlist, probed off the window's thread: a few workers
// open the dropped files, each in a probe of its own, and the window takes
// the outcomes back one by one in the dropped order.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/media_player.h"

namespace velmora {

struct DropOutcome {
  enum Kind { kListed, kRefused, kUnsupported };
  Kind kind = kRefused;
  std::string title;  // kListed: the title to list
};

// Opens one file in `probe` and says how the playlist takes it.
DropOutcome ProbeDroppedFile(MediaPlayer& probe, const std::string& path);

// Made on the worker that uses it, and destroyed there.
class FileProber {
 public:
  virtual ~FileProber() = default;
  virtual DropOutcome Probe(const std::string& path) = 0;
};
using ProberFactory = std::function<std::unique_ptr<FileProber>()>;

// A prober over a media player made by `makeProbe` on the worker.
std::unique_ptr<FileProber> PlayerProber(const std::function<std::unique_ptr<MediaPlayer>()>& makeProbe);

class DropProbing {
 public:
  // `onReady` runs on a worker each time an outcome is ready and when a
  // worker ends: it must only wake the window's thread.
  DropProbing(std::vector<std::string> paths, int workers, ProberFactory makeProber, std::function<void()> onReady);
  // Stops and waits for the workers: at most the files being probed.
  ~DropProbing();
  DropProbing(const DropProbing&) = delete;
  DropProbing& operator=(const DropProbing&) = delete;

  // The next outcome in the dropped order, once it is probed.
  std::optional<DropOutcome> TakeNext();
  std::size_t Total() const { return paths_.size(); }
  const std::string& Path(std::size_t i) const { return paths_[i]; }
  std::size_t Taken() const { return taken_; }
  // No file starts after this; the ones being probed finish.
  void Stop();
  bool WorkersDone() const { return running_.load() == 0; }

 private:
  void Work();

  const std::vector<std::string> paths_;
  std::function<void()> onReady_;
  ProberFactory makeProber_;
  std::atomic<std::size_t> next_{0};
  // No file at or past `limit_` starts: a failure ends the drop where it is.
  std::atomic<std::size_t> limit_;
  std::atomic<int> running_{0};
  std::mutex mutex_;
  std::vector<std::optional<DropOutcome>> outcomes_;  // under mutex_
  std::size_t taken_ = 0;                             // window's thread only
  std::vector<std::thread> workers_;
};

}  // namespace velmora
