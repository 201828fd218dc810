/*
 * Runs DropProbing on scripted files and checks the order of its outcomes, where a drop ends, and
 * how its worker threads start and stop. The text of each path tells the prober what to do, and
 * one atomic counter shared by the probers shows how many files were opened. The drop calls back
 * when there is something to take, and Taker then collects outcomes on the test's own thread. The
 * counter and the Taker are declared before the drop in each test, because the workers use both by
 * reference and they must outlive it.
 */
#include "music/drop_probing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Paths are "ok<N>", "refused", "unsupported", "throws" or "slow<N>".
class ScriptedProber final : public FileProber {
 public:
  explicit ScriptedProber(std::atomic<int>& probed) : probed_(probed) {}
  DropOutcome Probe(const std::string& path) override {
    // Counted before the path is looked at, so files that are refused or throw count as opened
    // too.
    ++probed_;
    if (path == "refused") return {DropOutcome::kRefused, {}};
    if (path == "unsupported") return {DropOutcome::kUnsupported, {}};
    if (path == "throws") throw std::runtime_error("broken file");
    // The digits after "slow" are milliseconds, so "slow60" sleeps for 60 ms. They must be there,
    // since std::stoi throws on an empty string and the file would then count as broken.
    if (path.rfind("slow", 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(path.substr(4))));
    return {DropOutcome::kListed, "title of " + path};
  }

 private:
  std::atomic<int>& probed_;
};

// Runs a drop and takes its outcomes as the window does, on wake-ups.
struct Taker {
  // Guards wakes, which the callback raises from whichever thread calls it.
  std::mutex m;
  std::condition_variable woken;
  int wakes = 0;

  // The callback holds a plain pointer to this Taker, so the Taker must stay in place until the
  // drop is gone.
  std::function<void()> OnReady() {
    return [this] {
      std::lock_guard<std::mutex> lock(m);
      ++wakes;
      woken.notify_all();
    };
  }
  // Takes outcomes until one fails or all are in; waits for wake-ups
  // between, for `limit` in all: an outcome that never comes is a failure
  // of the test, not a stuck run.
  std::vector<DropOutcome> TakeAll(DropProbing& drop, std::chrono::milliseconds limit = 10s) {
    // Fixed once before the loop, so all the waits share one limit and a steady trickle of
    // wake-ups cannot stretch it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<DropOutcome> taken;
    for (;;) {
      while (auto o = drop.TakeNext()) {
        taken.push_back(*o);
        // A failure is the last outcome of a drop, so Taken() may never reach Total() after one.
        if (o->kind != DropOutcome::kListed) return taken;
      }
      if (drop.Taken() == drop.Total()) return taken;
      std::unique_lock<std::mutex> lock(m);
      const int seen = wakes;
      if (!woken.wait_until(lock, deadline, [&] { return wakes != seen; })) {
        ADD_FAILURE() << "outcome " << drop.Taken() << " of " << drop.Total() << " never came";
        return taken;
      }
    }
  }
};

// Each call makes a new prober, but all of them count into the same counter.
ProberFactory Probers(std::atomic<int>& probed) {
  return [&probed] { return std::make_unique<ScriptedProber>(probed); };
}

TEST(DropProbing, OutcomesComeInTheDroppedOrderWhateverOrderTheyAreProbedIn) {
  // Earlier files take longer: the workers finish them last.
  const std::vector<std::string> paths = {"slow60", "slow40", "slow20", "slow0", "ok5", "slow30", "ok7"};
  std::atomic<int> probed{0};
  Taker taker;
  DropProbing drop(paths, 4, Probers(probed), taker.OnReady());
  const std::vector<DropOutcome> taken = taker.TakeAll(drop);
  ASSERT_EQ(taken.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(taken[i].kind, DropOutcome::kListed);
    EXPECT_EQ(taken[i].title, "title of " + paths[i]);
  }
  // Seven files and seven probes: no file was skipped or given to two workers.
  EXPECT_EQ(probed.load(), 7);
  // The last outcome can be taken before its worker has ended, so this polls for up to a second
  // instead of checking once.
  for (int i = 0; i < 100 && !drop.WorkersDone(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(drop.WorkersDone());
}

struct Failure {
  const char* path;
  DropOutcome::Kind kind;
};

class DropProbingFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(DropProbingFailure, EndsTheDropThereAndStartsNoFileAfterIt) {
  std::vector<std::string> paths = {"ok0", "ok1", GetParam().path};
  // Twenty good files follow the failing third one, so a worker that went on would show in the
  // count.
  for (int i = 0; i < 20; ++i) paths.push_back("ok" + std::to_string(i + 3));
  std::atomic<int> probed{0};
  Taker taker;
  DropProbing drop(paths, 1, Probers(probed), taker.OnReady());
  const std::vector<DropOutcome> taken = taker.TakeAll(drop);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].kind, DropOutcome::kListed);
  EXPECT_EQ(taken[1].kind, DropOutcome::kListed);
  EXPECT_EQ(taken[2].kind, GetParam().kind);
  for (int i = 0; i < 100 && !drop.WorkersDone(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(probed.load(), 3);  // one worker: nothing after the failure was opened
  EXPECT_FALSE(drop.TakeNext());
}

// A prober that throws must end up as a refused file; the exception may not escape, since one
// leaving a thread's function ends the program.
INSTANTIATE_TEST_SUITE_P(DropProbing, DropProbingFailure,
                         ::testing::Values(Failure{"refused", DropOutcome::kRefused},
                                           Failure{"unsupported", DropOutcome::kUnsupported},
                                           Failure{"throws", DropOutcome::kRefused}));

// A system that gives only `threads` threads, then refuses as std::thread does.
ThreadStarter GivingThreads(int threads) {
  // Kept behind a shared pointer because a std::function copies what it holds: all copies then
  // draw on the same number of threads. The count has no lock, so the starter must not be called
  // from two threads at once.
  auto left = std::make_shared<int>(threads);
  return [left](std::function<void()> work) {
    if (*left == 0) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    --*left;
    return std::thread(std::move(work));
  };
}

class DropProbingThreadsRefused : public ::testing::TestWithParam<int> {};

TEST_P(DropProbingThreadsRefused, StillListsEveryFileInOrder) {
  const std::vector<std::string> paths = {"slow20", "ok1", "ok2", "slow10", "ok3"};
  std::atomic<int> probed{0};
  Taker taker;
  // Asks for four workers but gets fewer. With 0 given, each start throws, and the files must
  // still all be probed once and come out in order.
  DropProbing drop(paths, 4, Probers(probed), taker.OnReady(), GivingThreads(GetParam()));
  const std::vector<DropOutcome> taken = taker.TakeAll(drop);
  ASSERT_EQ(taken.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(taken[i].title, "title of " + paths[i]);
  EXPECT_EQ(probed.load(), static_cast<int>(paths.size()));
  // Every worker that ran has said it is done: the window would close the drop.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!drop.WorkersDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(drop.WorkersDone());
}

// None, one or three of the four threads asked for.
INSTANTIATE_TEST_SUITE_P(DropProbing, DropProbingThreadsRefused, ::testing::Values(0, 1, 3));

TEST(DropProbing, WithSeveralWorkersFilesWellAfterAFailureAreNeverOpened) {
  std::vector<std::string> paths = {"ok0", "refused"};
  for (int i = 0; i < 40; ++i) paths.push_back("slow5");
  std::atomic<int> probed{0};
  Taker taker;
  {
    // The inner block destroys the drop before the count is read below. The limit there is the two
    // files up to the failure plus one for each of the four workers, so 6 of 42.
    DropProbing drop(paths, 4, Probers(probed), taker.OnReady());
    const std::vector<DropOutcome> taken = taker.TakeAll(drop);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().kind, DropOutcome::kRefused);
  }
  // At most the files the other workers had already started.
  EXPECT_LE(probed.load(), 2 + 4);
}

TEST(DropProbing, EndingInTheMiddleWaitsOnlyForTheFilesBeingProbed) {
  const std::vector<std::string> paths(200, "slow20");
  std::atomic<int> probed{0};
  Taker taker;
  const auto start = std::chrono::steady_clock::now();
  {
    DropProbing drop(paths, 4, Probers(probed), taker.OnReady());
    std::this_thread::sleep_for(50ms);
  }
  const auto took = std::chrono::steady_clock::now() - start;
  // In 50 ms a worker finishes two 20 ms files and is in its third, so four workers open about 12.
  // The limit of 40 leaves room for a slow machine and is still far below 200.
  EXPECT_LT(probed.load(), 40);
  EXPECT_LT(took, 1s);  // 200 files would take about a second on four workers
}

TEST(DropProbing, WithoutAProbeEveryFileIsRefused) {
  Taker taker;
  DropProbing drop({"ok0", "ok1"}, 2, [] { return std::unique_ptr<FileProber>(); }, taker.OnReady());
  const std::vector<DropOutcome> taken = taker.TakeAll(drop);
  // Two files were dropped but only one outcome comes, because the first refusal already ends the
  // drop.
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].kind, DropOutcome::kRefused);
}

TEST(DropProbing, EachWorkerProbesWithAProberOfItsOwn) {
  std::mutex m;
  std::set<std::thread::id> made;
  std::atomic<int> probed{0};
  Taker taker;
  {
    DropProbing drop(std::vector<std::string>(16, "slow5"), 4,
                     [&]() -> std::unique_ptr<FileProber> {
                       // The workers may call the factory at the same time, and std::set needs the
                       // lock for that.
                       std::lock_guard<std::mutex> lock(m);
                       made.insert(std::this_thread::get_id());
                       return std::make_unique<ScriptedProber>(probed);
                     },
                     taker.OnReady());
    EXPECT_EQ(taker.TakeAll(drop).size(), 16u);
  }
  // Four different thread ids mean that each worker called the factory itself. The next check
  // rules out that the test's thread made a prober on their behalf.
  EXPECT_EQ(made.size(), 4u);
  EXPECT_EQ(made.count(std::this_thread::get_id()), 0u);
}

}  // namespace
}  // namespace velmora
