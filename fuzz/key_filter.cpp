// The lock's key filter on any run of key events: a release is kept exactly
// when its key's press was, and the Windows keys never pass.
#include <bitset>
#include <cstring>

#include "fuzz_input.h"
#include "lock/key_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  KeyFilter filter;
  std::bitset<256> kept;  // presses kept, as seen from here
  for (std::size_t at = 0; at + 3 <= size; at += 3) {
    KeyEvent e;
    std::int16_t code;
    std::memcpy(&code, data + at, 2);
    // Mostly real key codes, sometimes any number at all.
    e.vk = (data[at + 2] & 8) ? code : (code & 0xFF);
    e.down = (data[at + 2] & 1) != 0;
    e.alt = (data[at + 2] & 2) != 0;
    e.ctrl = (data[at + 2] & 4) != 0;
    if (data[at + 2] == 0xFF) {
      filter.Reset();
      kept.reset();
      continue;
    }
    const bool swallowed = filter.Swallow(e);
    if (e.vk < 0 || e.vk > 255) {
      fuzz::Require(!swallowed);
      continue;
    }
    const auto key = static_cast<std::size_t>(e.vk);
    if (!e.down) {
      fuzz::Require(swallowed == kept.test(key));
      kept.reset(key);
      continue;
    }
    if (e.vk == KeyFilter::kLeftWin || e.vk == KeyFilter::kRightWin) fuzz::Require(swallowed);
    if (kept.test(key)) fuzz::Require(swallowed);
    if (swallowed) kept.set(key);
  }
  return 0;
}
