// The lock's key filter on any run of key events: a key kept at its press is
// kept up to and with its release, a press that reached the system gets its
// release there too, a Windows key's release never reaches it alone, and no
// Windows key, nor anything pressed while one is down, gets through; no press
// at all while another window holds the front.
#include <array>
#include <cstring>

#include "fuzz_input.h"
#include "lock/key_filter.h"

namespace {

enum class Seen : std::uint8_t { Up, Passed, Kept };

bool IsWindowsKey(int vk) { return vk == velmora::KeyFilter::kLeftWin || vk == velmora::KeyFilter::kRightWin; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  KeyFilter filter;
  std::array<Seen, 256> seen{};  // each key as the system has seen it
  for (std::size_t at = 0; at + 3 <= size; at += 3) {
    const std::uint8_t flags = data[at + 2];
    if (flags == 0xFF || flags == 0xFE) {
      // A new lock; with 0xFE the left Windows key is already held, seen by the system.
      const bool winHeld = flags == 0xFE;
      filter.Reset([winHeld](int vk) { return winHeld && vk == KeyFilter::kLeftWin; });
      seen.fill(Seen::Up);
      if (winHeld) seen[KeyFilter::kLeftWin] = Seen::Passed;
      continue;
    }
    KeyEvent e;
    std::int16_t code;
    std::memcpy(&code, data + at, 2);
    // Mostly real key codes, sometimes any number at all.
    e.vk = (flags & 8) ? code : (code & 0xFF);
    e.down = (flags & 1) != 0;
    e.alt = (flags & 2) != 0;
    e.ctrl = (flags & 4) != 0;
    e.ours = (flags & 16) != 0;
    e.elsewhere = (flags & 32) != 0;
    const bool windowsKeyHeld = seen[KeyFilter::kLeftWin] != Seen::Up || seen[KeyFilter::kRightWin] != Seen::Up;
    const KeyVerdict verdict = filter.Decide(e);
    if (e.vk < 0 || e.vk > 255) {
      fuzz::Require(verdict == KeyVerdict::Pass);
      continue;
    }
    Seen& key = seen[static_cast<std::size_t>(e.vk)];
    if (e.ours) {
      fuzz::Require(verdict == KeyVerdict::Pass);
      key = e.down ? Seen::Passed : Seen::Up;
      continue;
    }
    if (e.down) {
      fuzz::Require(verdict != KeyVerdict::ReleaseQuietly);
      fuzz::Require((verdict == KeyVerdict::TakeBack) == e.elsewhere);
      if (IsWindowsKey(e.vk) || windowsKeyHeld || key == Seen::Kept)
        fuzz::Require(verdict == (e.elsewhere ? KeyVerdict::TakeBack : KeyVerdict::Swallow));
      if (key == Seen::Up) key = verdict == KeyVerdict::Pass ? Seen::Passed : Seen::Kept;
      continue;
    }
    if (key == Seen::Kept)
      fuzz::Require(verdict == KeyVerdict::Swallow);
    else if (IsWindowsKey(e.vk))
      fuzz::Require(verdict == KeyVerdict::ReleaseQuietly);
    else
      fuzz::Require(verdict == KeyVerdict::Pass);
    key = Seen::Up;
  }
  return 0;
}
