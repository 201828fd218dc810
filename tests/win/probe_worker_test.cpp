// A drop's worker is in a multithreaded apartment as long as its prober
// lives, and leaves it however the prober ends, a failure to make it too.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "music/probe_worker_win.h"

namespace velmora::testing {
namespace {

// What entering a single-threaded apartment says on this thread now.
HRESULT EnterSingleThreaded() {
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (SUCCEEDED(hr)) CoUninitialize();
  return hr;
}

TEST(MtaProbers, HoldTheApartmentWhileTheProberLivesAndLeaveItAfter) {
  HRESULT during = S_OK, after = E_FAIL;
  std::thread worker([&] {
    auto prober = MtaProbers([] { return std::unique_ptr<MediaPlayer>(); })();
    during = EnterSingleThreaded();
    prober.reset();
    after = EnterSingleThreaded();
  });
  worker.join();
  EXPECT_EQ(during, RPC_E_CHANGED_MODE);
  EXPECT_EQ(after, S_OK);
}

TEST(MtaProbers, LeaveTheApartmentWhenMakingTheProbeThrows) {
  bool threw = false;
  HRESULT after = E_FAIL;
  std::thread worker([&] {
    const ProberFactory make =
        MtaProbers([]() -> std::unique_ptr<MediaPlayer> { throw std::runtime_error("no probe"); });
    try {
      make();
    } catch (const std::runtime_error&) {
      threw = true;
    }
    after = EnterSingleThreaded();
  });
  worker.join();
  EXPECT_TRUE(threw);
  EXPECT_EQ(after, S_OK) << "the worker was left in the multithreaded apartment";
}

}  // namespace
}  // namespace velmora::testing
