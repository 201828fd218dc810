#pragma once
// A real bar with the launcher on it, and a way to choose a launcher item
// by its captions from the bar's real menu.
#include <memory>
#include <string>

#include "bar_fixture.h"
#include "launcher/launcher_win.h"

namespace velmora::testing {

// The identifier of the item `caption` in the submenu `submenu` (nullptr:
// the top level) of `menu`, compared without the shortcut text; 0 if none.
inline UINT MenuItemId(HMENU menu, const wchar_t* submenu, const wchar_t* caption) {
  auto find = [](HMENU m, const wchar_t* text, HMENU* sub) -> UINT {
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
      wchar_t buf[256] = {};
      MENUITEMINFOW mii{};
      mii.cbSize = sizeof mii;
      mii.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
      mii.dwTypeData = buf;
      mii.cch = 255;
      if (!GetMenuItemInfoW(m, static_cast<UINT>(i), TRUE, &mii)) continue;
      std::wstring shown = buf;
      if (const size_t tab = shown.find(L'\t'); tab != std::wstring::npos) shown.resize(tab);
      if (shown != text) continue;
      if (sub) *sub = mii.hSubMenu;
      return mii.wID;
    }
    return 0;
  };
  if (submenu) {
    HMENU sub = nullptr;
    find(menu, submenu, &sub);
    return sub ? find(sub, caption, nullptr) : 0;
  }
  return find(menu, caption, nullptr);
}

class LauncherTest : public BarTest {
 protected:
  void TearDown() override {
    launcher.reset();
    BarTest::TearDown();
  }

  Form1& StartWithLauncher(Services& with) {
    Start();
    launcher = std::make_unique<Launcher>(*bar, with);
    return *bar;
  }
  Form1& StartWithLauncher() { return StartWithLauncher(services); }

  // Right-press on the date label, the menu answering with that item.
  void Choose(const wchar_t* submenu, const wchar_t* caption) {
    const UINT id = MenuItemId(bar->MenuOf(kPopUpLanchar), submenu, caption);
    ASSERT_NE(id, 0u) << "no item " << Utf8(caption);
    windows.nextChoice = id;
    RightPress(Inside(ControlId::DateL));
  }

  std::unique_ptr<Launcher> launcher;
};

}  // namespace velmora::testing
