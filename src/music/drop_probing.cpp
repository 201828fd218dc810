#include "music/drop_probing.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "music/playlist_rules.h"

namespace velmora {

DropOutcome ProbeDroppedFile(MediaPlayer& probe, const std::string& path) {
  if (!probe.SetFileName(path)) return {DropOutcome::kRefused, {}};
  auto title = ClipTitle(probe.GetMediaInfoString(kInfoTitle), probe.GetMediaInfoString(kInfoAuthor),
                         probe.GetMediaInfoString(kInfoFileName));
  if (!title) return {DropOutcome::kUnsupported, {}};
  return {DropOutcome::kListed, std::move(*title)};
}

namespace {
class PlayerBackedProber final : public FileProber {
 public:
  explicit PlayerBackedProber(std::unique_ptr<MediaPlayer> probe) : probe_(std::move(probe)) {}
  ~PlayerBackedProber() override {
    // Nothing stays open once the worker is done.
    if (probe_) probe_->SetFileName("");
  }
  DropOutcome Probe(const std::string& path) override {
    if (!probe_) return {DropOutcome::kRefused, {}};
    return ProbeDroppedFile(*probe_, path);
  }

 private:
  std::unique_ptr<MediaPlayer> probe_;
};
}  // namespace

std::unique_ptr<FileProber> PlayerProber(const std::function<std::unique_ptr<MediaPlayer>()>& makeProbe) {
  return std::make_unique<PlayerBackedProber>(makeProbe ? makeProbe() : nullptr);
}

DropProbing::DropProbing(std::vector<std::string> paths, int workers, ProberFactory makeProber,
                         std::function<void()> onReady, ThreadStarter startThread)
    : paths_(std::move(paths)),
      onReady_(std::move(onReady)),
      makeProber_(std::move(makeProber)),
      limit_(paths_.size()),
      outcomes_(paths_.size()) {
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), paths_.size());
  if (!startThread) startThread = [](std::function<void()> work) { return std::thread(std::move(work)); };
  running_ = static_cast<int>(n);
  std::size_t started = 0;
  try {
    for (; started < n; ++started) workers_.push_back(startThread([this] { Work(); }));
  } catch (const std::system_error&) {
    // Fewer threads than asked for: the ones that run share the files.
    running_ -= static_cast<int>(n - started);
  }
  if (started == 0 && n > 0) {
    // No thread at all: probe here, slower, rather than lose the drop.
    running_ = 1;
    Work();
  }
}

DropProbing::~DropProbing() {
  Stop();
  for (std::thread& t : workers_) t.join();
}

void DropProbing::Stop() { limit_ = 0; }

void DropProbing::Work() {
  {
    std::unique_ptr<FileProber> prober;
    try {
      if (makeProber_) prober = makeProber_();
    } catch (...) {
      // Without a probe every file is refused.
    }
    for (;;) {
      const std::size_t i = next_++;
      if (i >= limit_.load()) break;
      DropOutcome outcome{DropOutcome::kRefused, {}};
      try {
        if (prober) outcome = prober->Probe(paths_[i]);
      } catch (...) {
        // A file that breaks the probe counts as one the player refuses.
      }
      if (outcome.kind != DropOutcome::kListed) {
        // Files after the first failure are never listed: start none of them.
        std::size_t limit = limit_.load();
        while (i + 1 < limit && !limit_.compare_exchange_weak(limit, i + 1)) {
        }
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        outcomes_[i] = std::move(outcome);
      }
      onReady_();
    }
  }  // the prober goes before the worker says it is done
  --running_;
  onReady_();
}

std::optional<DropOutcome> DropProbing::TakeNext() {
  if (taken_ >= paths_.size()) return std::nullopt;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!outcomes_[taken_]) return std::nullopt;
  return std::move(*outcomes_[taken_++]);
}

}  // namespace velmora
