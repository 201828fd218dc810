#pragma once
// The drops on the playlist window, taken one at a time: the drops that
// wait, the one being probed, the unsupported-file message while it is up,
// and the outcomes listed in the dropped order. It holds no window: the
// window wakes it on its own thread and lists what it is handed.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "music/drop_probing.h"
#include "music/playlist_rules.h"

namespace velmora {

struct DropQueueHost {
  // Any thread, a worker's too: have Continue() run soon on the window's
  // thread. It must only wake that thread.
  std::function<void()> wake;
  // The window's thread: entries probed since the last call, in the dropped order.
  std::function<void(std::vector<PlaylistEntry>)> list;
  // The window's thread: the unsupported-file message; returns once the
  // user has closed it.
  std::function<void()> tellUnsupported;
  // The window's thread, after that message: closes the window, which
  // cancels the queue.
  std::function<void()> close;
};

class DropQueue {
 public:
  DropQueue(DropQueueHost host, int workers, ProberFactory makeProber, ThreadStarter startThread = {});
  ~DropQueue();
  DropQueue(const DropQueue&) = delete;
  DropQueue& operator=(const DropQueue&) = delete;

  // A drop made while another is being probed waits for it.
  void Add(std::vector<std::string> paths);
  // Lists what has been probed and starts the next drop; run on every wake.
  void Continue();
  // The window closes: the waiting drops go, the one being probed stops,
  // and this waits only for the files being probed.
  void Cancel();

  // A drop is being probed or waits.
  bool Busy() const { return probing_ != nullptr || !pending_.empty(); }
  struct Progress {
    std::size_t taken, total;
  };
  // While a drop is being probed and still lists entries.
  std::optional<Progress> InProgress() const;

 private:
  bool ListOutcomes();

  DropQueueHost host_;
  const int workers_;
  ProberFactory makeProber_;
  ThreadStarter startThread_;
  std::deque<std::vector<std::string>> pending_;
  std::unique_ptr<DropProbing> probing_;
  bool ended_ = false;      // the drop's last entry is listed or it failed; its workers may still run
  bool messageUp_ = false;  // the unsupported-file message is showing
  unsigned cancels_ = 0;    // tells whether the window closed while the message was up
};

}  // namespace velmora
