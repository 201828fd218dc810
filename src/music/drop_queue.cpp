#include "music/drop_queue.h"

#include <utility>

namespace velmora {

DropQueue::DropQueue(DropQueueHost host, int workers, ProberFactory makeProber, ThreadStarter startThread)
    : host_(std::move(host)),
      workers_(workers),
      makeProber_(std::move(makeProber)),
      startThread_(std::move(startThread)) {}

DropQueue::~DropQueue() { Cancel(); }

void DropQueue::Add(std::vector<std::string> paths) {
  pending_.push_back(std::move(paths));
  host_.wake();
}

void DropQueue::Cancel() {
  ++cancels_;
  pending_.clear();
  probing_.reset();
  ended_ = false;
}

std::optional<DropQueue::Progress> DropQueue::InProgress() const {
  if (!probing_ || ended_) return std::nullopt;
  return Progress{probing_->Taken(), probing_->Total()};
}

// false when the drop ended in the unsupported-file message: the window
// may be gone then, and this queue cancelled.
bool DropQueue::ListOutcomes() {
  std::vector<PlaylistEntry> listed;  // several entries at once go in together
  const auto handOver = [&] {
    if (!listed.empty()) host_.list(std::exchange(listed, {}));
  };
  while (auto outcome = probing_->TakeNext()) {
    if (outcome->kind == DropOutcome::kListed) {
      listed.push_back({std::move(outcome->title), probing_->Path(probing_->Taken() - 1)});
      continue;
    }
    probing_->Stop();
    ended_ = true;
    // The list shows what it holds before the message, or once the drop ends.
    handOver();
    // The player refused the file: the drop ends here, silently.
    if (outcome->kind == DropOutcome::kRefused) return true;
    const unsigned cancelsBefore = cancels_;
    messageUp_ = true;
    host_.tellUnsupported();
    messageUp_ = false;
    // While the box was up the bar may have closed the window and opened a
    // new one: the old drop is gone then, and drops on the new one were held.
    if (cancels_ == cancelsBefore) host_.close();
    else if (!pending_.empty()) host_.wake();
    return false;
  }
  handOver();
  if (probing_->Taken() == probing_->Total()) ended_ = true;
  return true;
}

void DropQueue::Continue() {
  // Nothing moves on while the message is up: after it the window closes.
  if (messageUp_) return;
  for (;;) {
    if (!probing_) {
      if (pending_.empty()) return;
      std::vector<std::string> paths = std::move(pending_.front());
      pending_.pop_front();
      ended_ = false;
      probing_ = std::make_unique<DropProbing>(std::move(paths), workers_, makeProber_, host_.wake, startThread_);
    }
    if (!ended_ && !ListOutcomes()) return;
    // The next drop starts once every worker of this one has ended, so no
    // more than a few probes ever run at once.
    if (!ended_ || !probing_->WorkersDone()) return;
    probing_.reset();
  }
}

}  // namespace velmora
