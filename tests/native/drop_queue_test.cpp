#include "music/drop_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// What the probes saw, shared by every prober of a test.
struct ProbeLog {
  std::atomic<int> probed{0};
  std::atomic<int> alive{0}, mostAlive{0};  // probers in being at once
  std::mutex m;
  std::condition_variable changed;
  bool holding = true;  // "held" files wait for Release()
  bool heldEntered = false;

  void Release() {
    std::lock_guard<std::mutex> lock(m);
    holding = false;
    changed.notify_all();
  }
  bool WaitHeldEntered() {
    std::unique_lock<std::mutex> lock(m);
    return changed.wait_for(lock, 5s, [&] { return heldEntered; });
  }
};

// Paths are "ok…", "refused", "unsupported", "throws", "slow<ms>", "held" or "lingers".
class ScriptedProber final : public FileProber {
 public:
  explicit ScriptedProber(ProbeLog& log) : log_(log) {
    const int now = ++log_.alive;
    int most = log_.mostAlive.load();
    while (now > most && !log_.mostAlive.compare_exchange_weak(most, now)) {
    }
  }
  ~ScriptedProber() override {
    // A worker lingers a little after its last file, as one releasing its probe does.
    std::this_thread::sleep_for(5ms);
    if (lingers_) {
      std::unique_lock<std::mutex> lock(log_.m);
      log_.changed.wait_for(lock, 5s, [&] { return !log_.holding; });
    }
    --log_.alive;
  }
  DropOutcome Probe(const std::string& path) override {
    ++log_.probed;
    if (path == "refused") return {DropOutcome::kRefused, {}};
    if (path == "unsupported") return {DropOutcome::kUnsupported, {}};
    if (path == "throws") throw std::runtime_error("broken file");
    if (path.rfind("slow", 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(path.substr(4))));
    if (path == "lingers") lingers_ = true;  // its worker ends only after Release()
    if (path == "held") {
      std::unique_lock<std::mutex> lock(log_.m);
      log_.heldEntered = true;
      log_.changed.notify_all();
      log_.changed.wait_for(lock, 5s, [&] { return !log_.holding; });
    }
    return {DropOutcome::kListed, path};
  }

 private:
  ProbeLog& log_;
  bool lingers_ = false;
};

// The window as the queue sees it: wake-ups it pumps on this thread, the
// list it fills, the message and the close.
struct FakeWindow {
  ProbeLog log;
  std::mutex m;
  std::condition_variable woken;
  int wakes = 0;
  std::vector<std::string> listed;  // titles, in the order they went in
  std::vector<std::size_t> batches;
  int messages = 0, closes = 0;
  std::function<void()> duringMessage;
  std::unique_ptr<DropQueue> queue;

  explicit FakeWindow(int workers) {
    DropQueueHost host;
    host.wake = [this] {
      std::lock_guard<std::mutex> lock(m);
      ++wakes;
      woken.notify_all();
    };
    host.list = [this](std::vector<PlaylistEntry> entries) {
      batches.push_back(entries.size());
      for (PlaylistEntry& e : entries) {
        EXPECT_EQ(e.title, e.path);  // each title stays with its own path
        listed.push_back(e.title);
      }
    };
    host.tellUnsupported = [this] {
      ++messages;
      if (duringMessage) duringMessage();
    };
    host.close = [this] {
      ++closes;
      CloseWindow();
    };
    queue = std::make_unique<DropQueue>(std::move(host), workers,
                                        [this] { return std::make_unique<ScriptedProber>(log); });
  }

  // Closing cancels the window's drops, and wake-ups posted to it are lost with it.
  void CloseWindow() {
    queue->Cancel();
    std::lock_guard<std::mutex> lock(m);
    lostUpTo = wakes;
  }
  int lostUpTo = 0;

  // Runs the queue on each wake-up until `done`, for `limit` at most. A
  // wake-up is used up by whichever pump runs the queue after it, also one
  // running under the message.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(m);
        handled = wakes;
      }
      queue->Continue();
      if (done()) return true;
      std::unique_lock<std::mutex> lock(m);
      if (!woken.wait_until(lock, deadline, [&] { return wakes != std::max(handled, lostUpTo); })) return done();
    }
  }
  int handled = 0;
  bool PumpUntilIdle() {
    return PumpUntil([&] { return !queue->Busy(); });
  }
};

std::vector<std::string> Oks(const std::string& prefix, int n) {
  std::vector<std::string> paths;
  for (int i = 0; i < n; ++i) paths.push_back(prefix + std::to_string(i));
  return paths;
}

TEST(DropQueue, ListsEachDropInItsOrderAndADropMadeWhileProbingAfterIt) {
  FakeWindow window(4);
  // Earlier files of the first drop take longer, so they finish last.
  const std::vector<std::string> first = {"slow40", "slow30", "slow20", "slow10", "ok4", "slow15"};
  const std::vector<std::string> second = Oks("b", 5);
  window.queue->Add(first);
  window.queue->Continue();
  ASSERT_TRUE(window.queue->InProgress());
  EXPECT_EQ(window.queue->InProgress()->total, first.size());
  window.queue->Add(second);
  ASSERT_TRUE(window.PumpUntilIdle());
  std::vector<std::string> expected = first;
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(window.listed, expected);
  EXPECT_FALSE(window.queue->InProgress());
  // The second drop's workers started only after the first drop's had ended.
  EXPECT_LE(window.log.mostAlive.load(), 4);
  EXPECT_EQ(window.messages, 0);
  EXPECT_EQ(window.closes, 0);
}

struct FailureCase {
  const char* path;
  bool message;  // the unsupported-file message, then the window closes
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.path; }

class DropQueueFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DropQueueFailure, AmongSuccessesListsTheFilesBeforeItAndNoneAfter) {
  FakeWindow window(1);
  std::vector<std::string> paths = Oks("ok", 3);
  paths.push_back(GetParam().path);
  for (const std::string& p : Oks("late", 5)) paths.push_back(p);
  window.queue->Add(paths);
  ASSERT_TRUE(window.PumpUntilIdle());
  EXPECT_EQ(window.listed, Oks("ok", 3));
  EXPECT_EQ(window.messages, GetParam().message ? 1 : 0);
  EXPECT_EQ(window.closes, GetParam().message ? 1 : 0);
  EXPECT_EQ(window.log.probed.load(), 4);  // one worker: nothing after the failure was opened

  // The queue goes on: the window, or the one opened after it, takes the next drop.
  window.queue->Add(Oks("next", 2));
  ASSERT_TRUE(window.PumpUntilIdle());
  EXPECT_EQ(window.listed.size(), 5u);
  EXPECT_EQ(window.listed.back(), "next1");
}

INSTANTIATE_TEST_SUITE_P(DropQueue, DropQueueFailure,
                         ::testing::Values(FailureCase{"refused", false}, FailureCase{"throws", false},
                                           FailureCase{"unsupported", true}),
                         [](const ::testing::TestParamInfo<FailureCase>& c) { return std::string(c.param.path); });

// What the rest of the program does while the unsupported-file message is up.
struct MessageCase {
  const char* name;
  bool barCloses;    // the bar closes the window under the message
  bool barReopens;   // and opens a new one, on which a drop is made
  int closesAfter;   // closes the queue asks for once the message is gone
  std::vector<std::string> listedAfter;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class DropQueueMessageUp : public ::testing::TestWithParam<MessageCase> {};

TEST_P(DropQueueMessageUp, DropsWaitForItAndGoWithTheWindowThatShowedIt) {
  const MessageCase& c = GetParam();
  FakeWindow window(2);
  window.duringMessage = [&] {
    // Drops while the box is up are held: the window's pump, which runs
    // under the box, starts nothing and eats its wake-ups.
    const int probedBefore = window.log.probed.load();
    window.queue->Add({"held-while-up"});
    if (c.barCloses) window.CloseWindow();
    if (c.barReopens) window.queue->Add({"on-the-new-window"});
    window.PumpUntil([] { return false; }, 100ms);
    EXPECT_EQ(window.listed, std::vector<std::string>{"ok0"});
    if (!c.barCloses) EXPECT_EQ(window.log.probed.load(), probedBefore);
  };
  window.queue->Add({"ok0", "unsupported", "ok2"});
  ASSERT_TRUE(window.PumpUntilIdle());
  EXPECT_EQ(window.messages, 1);
  EXPECT_EQ(window.closes, c.closesAfter);
  std::vector<std::string> expected = {"ok0"};
  expected.insert(expected.end(), c.listedAfter.begin(), c.listedAfter.end());
  EXPECT_EQ(window.listed, expected);
}

INSTANTIATE_TEST_SUITE_P(
    DropQueue, DropQueueMessageUp,
    ::testing::Values(MessageCase{"WindowStays", false, false, 1, {}},
                      MessageCase{"BarClosesIt", true, false, 0, {}},
                      MessageCase{"BarOpensANewOne", true, true, 0, {"on-the-new-window"}}),
    [](const ::testing::TestParamInfo<MessageCase>& c) { return std::string(c.param.name); });

TEST(DropQueue, AWorkerStillEndingDoesNotHoldUpTheWindow) {
  FakeWindow window(1);
  window.queue->Add({"lingers"});
  window.queue->Add({"ok-next"});
  ASSERT_TRUE(window.PumpUntil([&] { return !window.listed.empty(); }));
  window.queue->Continue();
  // The window's thread went on while the worker was still ending; the next
  // drop waits for it.
  EXPECT_EQ(window.log.alive.load(), 1);
  EXPECT_TRUE(window.queue->Busy());
  EXPECT_EQ(window.listed, std::vector<std::string>{"lingers"});
  window.log.Release();
  ASSERT_TRUE(window.PumpUntilIdle());
  EXPECT_EQ(window.listed, (std::vector<std::string>{"lingers", "ok-next"}));
  EXPECT_LE(window.log.mostAlive.load(), 1);
}

TEST(DropQueue, ClosingMidProbeWaitsOnlyForTheFileBeingProbedAndListsNothingMore) {
  FakeWindow window(1);
  std::vector<std::string> paths = {"ok0", "held"};
  for (const std::string& p : Oks("late", 20)) paths.push_back(p);
  window.queue->Add(paths);
  window.queue->Add(Oks("waiting", 3));
  ASSERT_TRUE(window.PumpUntil([&] { return !window.listed.empty(); }));
  ASSERT_TRUE(window.log.WaitHeldEntered());

  // The held file finishes a little after the window starts closing.
  std::thread releaser([&] {
    std::this_thread::sleep_for(30ms);
    window.log.Release();
  });
  window.queue->Cancel();
  releaser.join();

  EXPECT_FALSE(window.queue->Busy());
  EXPECT_FALSE(window.queue->InProgress());
  EXPECT_EQ(window.log.probed.load(), 2);  // no file started after the close
  EXPECT_EQ(window.log.alive.load(), 0);    // every prober is gone with its worker
  window.queue->Continue();                 // a wake-up that was on its way
  EXPECT_EQ(window.listed, std::vector<std::string>{"ok0"});
}

}  // namespace
}  // namespace velmora
