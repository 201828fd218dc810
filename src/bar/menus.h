#pragma once
// The bar's four pop-up menus as data; one loop builds each.
#include <optional>
#include <span>

#include "bar/commands.h"

namespace velmora {

struct MenuEntry {
  const char* name;
  const char* caption;  // UTF-8; "-" is a separator
  std::optional<Command> command;
  std::span<const MenuEntry> children;  // non-empty for a submenu
  bool checked = false;                 // tick at start
  const char* shortcut = nullptr;       // shown right-aligned, e.g. "F5"
  bool visible = true;
};

struct Menu {
  const char* name;
  const char* caption;  // the top level's own caption, never shown
  std::span<const MenuEntry> entries;
};

extern const Menu kPopUpMenu1;
extern const Menu kPopUpLanchar;
extern const Menu kPopupClipCopy;
extern const Menu kPopupPlayer;

inline bool IsSeparator(const MenuEntry& e) { return e.caption[0] == '-' && e.caption[1] == 0; }

}  // namespace velmora
