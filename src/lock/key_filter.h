#pragma once
// Which keys the lock keeps from the system while it is up: the task
// switchers (Alt+Tab, Alt+Shift+Tab, Alt+Esc), the start menu (Ctrl+Esc) and
// both Windows keys. A key whose press was kept loses its release too, so no
// program sees half a key stroke. Everything else, typing included, passes.
#include <bitset>

namespace velmora {

struct KeyEvent {
  int vk = 0;          // virtual-key code
  bool down = false;   // press (or repeat) rather than release
  bool alt = false;    // Alt held as the event arrives
  bool ctrl = false;   // Ctrl held as the event arrives
};

class KeyFilter {
 public:
  // Virtual-key codes the filter knows, as the system numbers them.
  static constexpr int kTab = 0x09, kEscape = 0x1B, kLeftWin = 0x5B, kRightWin = 0x5C;

  // true: the event is kept from the system.
  bool Swallow(const KeyEvent& e);
  void Reset() { held_.reset(); }

 private:
  std::bitset<256> held_;  // keys whose press was kept, until their release
};

}  // namespace velmora
