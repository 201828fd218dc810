#pragma once
// Which keys the lock keeps from the system while it is up: the task
// switchers (Alt+Tab, Alt+Shift+Tab, Alt+Esc), the start menu (Ctrl+Esc),
// both Windows keys, and every key at all while a Windows key is down, so no
// Windows-key shortcut gets through, even one whose Windows key was pressed
// before the lock. Everything else, typing included, passes, so long as the
// keyboard is on the lock's own window: a press meant for any other window
// (a program that keeps taking the front) reaches no one, and the lock takes
// the keyboard back.
//
// A release follows its press: a key whose press was kept is kept up to and
// with its release, and a key whose press reached the system always gets its
// release there too (else the system would read it as held for good), even
// when another window has taken the front meanwhile. The one exception is a
// Windows key the system saw go down: passed alone, its release would open
// the start menu, so it is released quietly instead (see
// KeyVerdict::ReleaseQuietly).
#include <array>
#include <cstdint>

namespace velmora {

struct KeyEvent {
  int vk = 0;             // virtual-key code
  bool down = false;      // press (or repeat) rather than release
  bool alt = false;       // Alt held as the event arrives
  bool ctrl = false;      // Ctrl held as the event arrives
  bool ours = false;      // sent by the lock itself (a quiet release)
  bool elsewhere = false; // the front window is not the lock's own
};

enum class KeyVerdict : std::uint8_t {
  Pass,
  Swallow,
  // Keep this release from the system and send instead a key that no program
  // acts on followed by the release: the system never sees the Windows key
  // pressed and released alone.
  ReleaseQuietly,
  // Keep it from everyone, and take the keyboard back to the lock: it was
  // meant for a window not the lock's.
  TakeBack,
};

class KeyFilter {
 public:
  // Virtual-key codes the filter knows, as the system numbers them.
  static constexpr int kTab = 0x09, kEscape = 0x1B, kLeftWin = 0x5B, kRightWin = 0x5C;
  // Unassigned by the system: the key sent before a quiet release.
  static constexpr int kNothing = 0xE8;

  KeyVerdict Decide(const KeyEvent& e);
  bool Swallow(const KeyEvent& e) { return Decide(e) != KeyVerdict::Pass; }
  // Forgets every press. `downBefore(vk)`: whether the key was already down
  // (and seen by the system) before the filter saw anything.
  template <typename DownBefore>
  void Reset(DownBefore downBefore) {
    keys_.fill(State::Up);
    for (int vk = 0; vk < kKeys; ++vk)
      if (downBefore(vk)) keys_[static_cast<std::size_t>(vk)] = State::Passed;
  }
  void Reset() {
    Reset([](int) { return false; });
  }

 private:
  static constexpr int kKeys = 256;
  enum class State : std::uint8_t { Up, Passed, Kept };
  bool WindowsKeyDown() const;

  std::array<State, kKeys> keys_{};
};

}  // namespace velmora
