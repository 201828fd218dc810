#pragma once
// Form1: the bar. A borderless topmost strip whose controls are drawn and
// hit-tested from the layout table; input goes through the dispatch table.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bar/bar_keys.h"
#include "bar/bar_layout.h"
#include "bar/commands.h"
#include "bar/dispatch.h"
#include "bar/display_mode.h"
#include "bar/menus.h"
#include "bar/window_state.h"
#include "common/line_file.h"
#include "common/number_text.h"
#include "platform/services_win.h"
#include "platform/window_base_win.h"

namespace velmora {

// The last pointer event on a control, in twips from the control's left/top.
struct PointerState {
  std::optional<ControlId> where;
  float x = 0, y = 0;
  int buttons = 0;  // pressed button on a press/release, held set on a move
};

class Form1 final : public Window {
 public:
  // `dpi` 0 follows the window's monitor; `positionDpi` 0 is the system DPI,
  // the one factor for Top and Left on every monitor. Tests pass their own.
  Form1(Services& services, const LineFiles& files, NumberFormat fmt, int dpi = 0, int positionDpi = 0);
  ~Form1() override;

  // Creates the window and its controls hidden, with the one-second timer running.
  bool Create();
  // The start-up sequence after the single-instance check: place, mode,
  // height, clip menu, seek flag, topmost and shown, start-up actions.
  void Load();

  // Runs a command as its handler does.
  void Run(Command command);
  // Later rooms of the program plug their work in here.
  void SetHandler(Command command, std::function<void()> handler);
  std::function<void()> onLoadClipMenu;
  std::function<void()> onShown;  // the bar shows: what can wait until now starts
  std::function<void()> onRunStartupActions;
  std::function<void()> onClosePlaylist;  // the bar closes: closes the playlist if it is open
  std::function<void()> onTick;
  // Each runs once the window is gone, whichever room was made first; a room
  // removes its own before it goes.
  int AddClosedListener(std::function<void()> listener);
  void RemoveClosedListener(int id);
  // Sees each window message first (timers of its own, display changes);
  // true when it took the message.
  std::function<bool(UINT msg, WPARAM wp, LPARAM lp)> onMessage;
  // Before that, for messages whose result is the answer (a reader's
  // WM_GETOBJECT); true when it answered.
  std::function<bool(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)> onAnswer;
  // While it says so (the screen lock is up), the bar runs no command but the
  // lock icon's, opens no menu and refuses every close; only the session's
  // end ends it.
  std::function<bool()> locked;

  void LoadWindowState();
  bool SaveWindowState();
  void CheckCurrentMode();

  // Place and size as the window reports them, twips.
  float Top() const;
  float Left() const;
  float Width() const;
  float Height() const;
  void SetTop(float twips);
  void SetLeft(float twips);
  void SetWidth(float twips);

  int Dpi() const { return dpi_; }
  bool Checked(Command command) const;
  void SetChecked(Command command, bool checked);
  HMENU MenuOf(const Menu& menu) const;
  // A menu entry's caption as stored, "&" marking the access key (UTF-8);
  // the shortcut text after a tab is not part of it.
  std::string MenuCaption(Command command) const;
  bool SetMenuCaption(Command command, std::string_view utf8);
  static UINT MenuId(Command command) { return kMenuIdBase + static_cast<UINT>(command); }
  static std::optional<Command> CommandOfMenuId(UINT id);

  // Controls, for the rooms that drive them.
  PixelRect ControlRect(ControlId id) const;
  const ControlRow& Control(ControlId id) const;
  bool ControlVisible(ControlId id) const;
  void SetControlVisible(ControlId id, bool visible);
  void SetControlWidth(ControlId id, int twips);
  std::string Caption(ControlId id) const;
  void SetCaption(ControlId id, std::string utf8);
  std::string Tooltip(ControlId id) const;
  void SetTooltip(ControlId id, std::string utf8);
  const PointerState& Pointer() const { return pointer_; }
  bool MV = false;  // seek drag flag

  // Opens a pop-up menu at the pointer (from the keyboard: at the focused
  // control), waits, runs the chosen entry.
  void ShowPopup(const Menu& menu);

  // The control with the keyboard, a child of the strip (BarChild); it stays
  // while the bar has the keyboard not, so it has it again when it comes back.
  int Focus() const { return focus_; }
  // Runs on every move of that focus while the bar has the keyboard, and
  // each time the bar gets the keyboard back (after the system's own focus
  // event for the window).
  std::function<void()> onFocus;

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnDestroyed() override;

 private:
  static constexpr UINT kMenuIdBase = 1000;
  static constexpr UINT_PTR kSecTimer = 1;
  static constexpr UINT kSecMs = 1000;
  static constexpr ULONG kSecToleranceMs = 100;

  static constexpr UINT kFocusNotice = WM_APP + 0x62;

  void RegisterOwnHandlers();
  // form1_keys_win.cpp: the keyboard's messages; true when it took one.
  bool OnKeyboardMessage(UINT msg, WPARAM wp, LPARAM lp);
  bool TakesKeys() const;
  void OnBarKey(BarKey key, bool repeat);
  void PressFocused(const std::optional<BarPress>& press);
  void MoveFocus(int child);
  std::vector<AccessRow> StripRows() const;
  RECT FocusRect() const;
  void InvalidateFocus();
  void PaintFocus(HDC dc);
  void BuildMenus();
  void ClosePlaylist();
  // Every way the bar ends: the playlist first (saving its file), or its
  // hidden window would keep the program alive.
  void Close();
  void InvalidateControl(const PixelRect& r);
  void ModeCommand(DisplayMode mode);
  void OnPointer(Input input, int button, int heldButtons, int x, int y);
  std::optional<ControlId> HitAt(int x, int y) const;
  void Paint(HDC dc) override;
  void PaintControl(HDC dc, const ControlRow& row);
  void LoadPictures();
  void CreateFonts();
  void CreateTooltips();
  void UpdateTooltipRects();
  void Apply(const WindowState& state);
  // Brings the bar back onto a monitor when its logo is out of reach.
  void KeepOnScreen();
  int Index(ControlId id) const { return static_cast<int>(id); }
  bool Locked() const { return locked && locked(); }

  Services& services_;
  const LineFiles& files_;
  // Why "Load.stg" could not be read at the start, if it could not: then
  // it is never written over.
  std::optional<std::string> stateUnread_;
  NumberFormat fmt_;
  int requestedDpi_;
  int dpi_ = 96;
  int positionDpi_;
  std::array<ControlRow, kControlCount> rows_;
  std::array<bool, kControlCount> visible_{};
  std::array<std::string, kControlCount> captions_;
  std::array<std::string, kControlCount> tooltips_;
  std::array<std::function<void()>, kCommandCount> handlers_;
  std::array<HMENU, 4> menus_{};
  HWND tooltip_ = nullptr;
  HFONT dateFont_ = nullptr, musicFont_ = nullptr;
  HBITMAP band_ = nullptr;
  std::array<HBITMAP, 7> art_{};
  HICON bigIcon_ = nullptr;
  std::vector<std::pair<int, std::function<void()>>> closedListeners_;
  int nextListener_ = 0;
  PointerState pointer_;
  std::optional<ControlId> pressed_;  // control that took the first button press
  std::optional<ControlId> clickDown_;
  bool clickArmed_ = false;
  bool closing_ = false;  // the bar is on its way out: the playlist has been closed
  std::wstring tipText_;
  int focus_ = kLogoChild;
  bool focusCues_ = false;  // the focus rectangle shows: a key moved or pressed the focus
  int keyTaken_ = 0;        // the key whose press the bar took: its release is the bar's too
  std::optional<POINT> menuAt_;  // where a menu opened from the keyboard stands
};

}  // namespace velmora
