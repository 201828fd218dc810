// The bar's four pop-up menus: built from the menu tables, their check marks
// and captions, and the one place a menu is shown and its choice run.
#include "bar/form1_win.h"

#include <utility>

#include "platform/wide_win.h"

namespace velmora {

namespace {

const Menu* const kMenus[] = {&kPopUpMenu1, &kPopUpLanchar, &kPopupClipCopy, &kPopupPlayer};

HMENU BuildMenu(std::span<const MenuEntry> entries) {
  HMENU menu = CreatePopupMenu();
  for (const MenuEntry& e : entries) {
    if (!e.visible) continue;
    if (IsSeparator(e)) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!e.children.empty()) {
      AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(BuildMenu(e.children)),
                  Wide(e.caption).c_str());
    } else {
      std::wstring text = Wide(e.caption);
      if (e.shortcut) text += L"\t" + Wide(e.shortcut);
      const UINT id = e.command ? Form1::MenuId(*e.command) : 0;
      AppendMenuW(menu, MF_STRING | (e.checked ? MF_CHECKED : 0u), id, text.c_str());
    }
  }
  return menu;
}

}  // namespace

// Each menu is built once from its table and kept: its check marks and
// captions live in the menu itself.
void Form1::BuildMenus() {
  for (size_t i = 0; i < std::size(kMenus); ++i) menus_[i] = BuildMenu(kMenus[i]->entries);
}

bool Form1::Checked(Command command) const {
  for (HMENU m : menus_) {
    const UINT state = GetMenuState(m, MenuId(command), MF_BYCOMMAND);
    if (state != 0xFFFFFFFFu) return (state & MF_CHECKED) != 0;
  }
  return false;
}

void Form1::SetChecked(Command command, bool checked) {
  for (HMENU m : menus_)
    if (CheckMenuItem(m, MenuId(command), MF_BYCOMMAND | (checked ? UINT{MF_CHECKED} : UINT{MF_UNCHECKED})) !=
        static_cast<DWORD>(-1))
      return;
}

HMENU Form1::MenuOf(const Menu& menu) const {
  for (size_t i = 0; i < std::size(kMenus); ++i)
    if (kMenus[i] == &menu) return menus_[i];
  return nullptr;
}

std::string Form1::MenuCaption(Command command) const {
  for (HMENU m : menus_) {
    wchar_t buf[512];
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = buf;
    info.cch = static_cast<UINT>(std::size(buf));
    if (!GetMenuItemInfoW(m, MenuId(command), FALSE, &info)) continue;
    std::wstring text(buf, info.cch);
    if (const size_t tab = text.find(L'\t'); tab != std::wstring::npos) text.resize(tab);
    return Utf8(text);
  }
  return {};
}

bool Form1::SetMenuCaption(Command command, std::string_view utf8) {
  std::wstring text = Wide(std::string(utf8));
  for (HMENU m : menus_) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    if (SetMenuItemInfoW(m, MenuId(command), FALSE, &info)) return true;
  }
  return false;
}

std::optional<Command> Form1::CommandOfMenuId(UINT id) {
  if (id < kMenuIdBase || id >= kMenuIdBase + static_cast<UINT>(kCommandCount)) return std::nullopt;
  return static_cast<Command>(id - kMenuIdBase);
}

void Form1::ShowPopup(const Menu& menu) {
  if (!IsOpen() || Locked()) return;
  POINT at;
  if (const auto keyed = std::exchange(menuAt_, std::nullopt)) at = *keyed;
  else GetCursorPos(&at);
  const UINT id = services_.windows.TrackPopup(MenuOf(menu), hwnd(), at);
  // The menu took the mouse: no press of ours is still going on.
  pressed_.reset();
  if (const auto command = CommandOfMenuId(id)) Run(*command);
}

}  // namespace velmora
