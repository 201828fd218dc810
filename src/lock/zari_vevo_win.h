#pragma once
// ZariVevo: the lock window. A small topmost strip in the middle of the
// screen that holds the pointer inside itself until the lock password is
// typed. While it is up it keeps the keyboard, the front of the screen and
// the pointer whatever else asks for them, keeps task-switching keys from the
// system, and gives back the pointer, the screen-saver flag and the keyboard
// on every way it goes; nothing gives them back and leaves the window up.
// What state it is in and what each event asks of it is LockMachine's
// part; the window feeds it its messages and carries out the answers.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "common/line_file.h"
#include "lock/confine_cursor.h"
#include "lock/lock_keyboard_hook_win.h"
#include "lock/lock_layout.h"
#include "lock/lock_mouse_hook_win.h"
#include "lock/lock_machine.h"
#include "platform/accessible_win.h"
#include "platform/pointer_lock_win.h"
#include "platform/services_win.h"
#include "platform/window_base_win.h"
#include "platform/window_kit_win.h"

namespace velmora {

class ZariVevo final : public Window {
 public:
  // `dpi` 0 follows the screen; tests pass 96, 120 or 144.
  ZariVevo(Services& services, const LineFiles& files, PointerLock& system, int dpi = 0);
  ~ZariVevo() override;

  // Creates the window anew and runs the opening sequence; `bar` is the
  // window the screen-saver icon sends its command to. false when the
  // opening failed (the window is closed again) or no window could be made.
  bool Open(HWND bar);
  // A second opening while it is up: only to the front, focus in the box.
  void BringToFront();
  // Closes the lock whatever its state, giving back all it holds.
  void Close();
  // The session ends while the lock is up: what ends the program. Without
  // it, the lock only closes.
  std::function<void()> onSessionEnd;

  // The handlers, as the window's events run them.
  void Sec1T_Timer();
  // EL Click, Enter in PasswordTxt. The key is derived on a worker thread;
  // the result comes back as a message. Nothing while one is under way.
  void UnlockAttempt();
  void ScreanSverL_Click();
  void ConfineCursor();
  void ReleaseCursor();

  LockState State() const { return machine_.State(); }
  int Dpi() const { return dpi_; }
  HWND PasswordTxt() const { return passwordTxt_; }
  std::string Caption(LockControl id) const { return captions_[static_cast<std::size_t>(id)]; }
  // A control's place in client pixels.
  RECT ControlRect(LockControl id) const;
  // The rectangle the pointer is held to, from the window's place now.
  ClipRect ClipRectangle() const;
  bool KeyboardHooked() const { return hook_.Installed(); }
  bool Locked() const { return machine_.Locked(); }
  bool Checking() const { return machine_.Checking(); }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  static constexpr UINT_PTR kSec1T = 1;
  static constexpr UINT_PTR kPasswordSubclass = 1;
  static constexpr UINT_PTR kDialogSubclass = 2;

  // Feeds the machine and carries out what it answers, in order.
  void Feed(const LockEvent& e);
  void Feed(LockInput input) { Feed(LockEvent{input}); }
  void Run(LockAction action);

  // The opening and the keyboard (zari_vevo_win.cpp).
  bool CreateLockWindow();
  void TakeKeyboard();
  bool Ours(HWND other) const;
  void ReadPasswordAndCheck();
  void TakeTypedText(std::string& out) const;
  void KeepConfined();
  void Centre();
  POINT CentredPlace() const;
  static LRESULT CALLBACK PasswordProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);

  // What the tick finds (zari_vevo_tick_win.cpp).
  LockScene LookAround() const;
  // Restarts the box's caret blink and the tick together, so they wake the
  // thread once between them.
  void AlignTickWithCaret();
  // Whether a message to the box may have restarted its caret.
  static bool RestartsCaret(UINT msg, WPARAM wp);
  // Tells the mouse hook where the lock's windows stand (zari_vevo_areas_win.cpp).
  void PublishAreas();
  // A message box of the lock's own took the front: followed until it goes.
  void WatchDialog(HWND dialog);
  static LRESULT CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);

  // The controls as drawn, and the pointer over them (zari_vevo_controls_win.cpp).
  void LoadArt();
  void FreeResources();
  void CreateControls();
  void CreateTooltips();
  void SetCaption(LockControl id, std::string utf8);
  void OnPointer(UINT msg, int x, int y);
  bool OnSetCursor(HWND over, UINT hit);
  void SetPointerShape();
  void Paint(HDC dc) override;
  void PaintControl(HDC dc, const LockControlRow& row);
  // A click on a control, from the pointer or a reader's default action.
  void Click(LockControl id);

  // What a screen reader is told and may do (zari_vevo_access_win.cpp).
  void CreateAccessibility();
  std::vector<AccessRow> AccessRows() const;
  void Press(int child);

  Services& services_;
  const LineFiles& files_;
  PointerLock& system_;
  int requestedDpi_;
  int dpi_ = 96;
  HWND bar_ = nullptr;
  LockMachine machine_;
  LockKeyboardHook hook_;
  LockMouseHook mouseHook_;
  std::array<std::string, kLockControlCount> captions_;
  HWND passwordTxt_ = nullptr;
  FocusKeeper focus_;
  HWND tooltip_ = nullptr;
  HFONT formFont_ = nullptr, gothicFont_ = nullptr;
  HBRUSH black_ = nullptr;
  HBITMAP background_ = nullptr, emblem_ = nullptr, keyhole_ = nullptr, screenSaver_ = nullptr;
  int pressed_ = -1;  // control that took the left button, as an index
  HWND dialog_ = nullptr;  // the lock's own message box while one is up
  bool caretAligned_ = false;  // the caret blinks with the tick, as far as is known
  // Made anew with each window: one is done with once its window goes.
  std::unique_ptr<AccessibleWindow> access_, boxAccess_;
};

}  // namespace velmora
