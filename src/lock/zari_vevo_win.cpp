// The lock window: its opening, the keyboard and the pointer it holds, the
// unlock attempt, and the messages that feed its LockMachine.
#include "lock/zari_vevo_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "common/twips.h"
#include "lock/lock_accessible.h"
#include "lock/lock_settings.h"
#include "platform/secret_edit_win.h"
#include "platform/wide_win.h"

namespace velmora {

namespace {

constexpr const wchar_t* kClassName = L"VelmoraZariVevo";
constexpr const wchar_t* kTitle = L"Velmora";
constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;  // not in the taskbar

// The result of an attempt, posted by its worker; a message of its own, so a
// late one reaching a window that took over the handle means nothing there.
UINT CheckedMessage() {
  static const UINT id = RegisterWindowMessageW(L"Velmora.LockChecked");
  return id;
}
// Posted to itself: take the keyboard back once the change under way is over.
constexpr UINT kTakeKeyboard = WM_APP + 1;

// A check on a worker thread. It owns the only copies of the typed text and
// the password line, and wipes them.
struct Check {
  HWND window;
  WPARAM attempt;
  std::string typed, line;
};

DWORD WINAPI RunCheck(void* param) {
  auto* check = static_cast<Check*>(param);
  const bool ok = CheckAndWipe(check->typed, check->line);
  PostMessageW(check->window, CheckedMessage(), check->attempt, ok ? 1 : 0);
  delete check;
  return 0;
}

}  // namespace

ZariVevo::ZariVevo(Services& services, const LineFiles& files, PointerLock& system, int dpi)
    : services_(services), files_(files), system_(system), requestedDpi_(dpi), hook_(system), mouseHook_(system) {}

ZariVevo::~ZariVevo() {
  Close();
  FreeResources();
}

bool ZariVevo::Open(HWND bar) {
  if (IsOpen()) {
    BringToFront();
    return true;
  }
  bar_ = bar;
  // Every opening starts from the layout's captions.
  for (const LockControlRow& row : kLockControls)
    captions_[static_cast<std::size_t>(row.id)] = row.caption ? row.caption : "";
  if (!CreateLockWindow()) return false;
  Feed(LockInput::Shown);

  const std::optional<std::string> message = ReadLockMessage(files_);
  if (!message) {
    Feed(LockInput::SettingsUnreadable);
    return false;
  }
  SetCaption(LockControl::MessageL, *message);
  Feed(LockInput::MessageRead);
  return true;
}

void ZariVevo::BringToFront() {
  if (IsOpen()) Feed(LockInput::FrontRequested);
}

void ZariVevo::Close() { Feed(LockInput::Close); }

void ZariVevo::UnlockAttempt() { Feed(LockInput::UnlockRequested); }

void ZariVevo::ScreanSverL_Click() { services_.windows.SendScreenSaveCommand(bar_); }

void ZariVevo::Feed(const LockEvent& e) {
  for (LockAction action : machine_.Feed(e)) Run(action);
}

void ZariVevo::Run(LockAction action) {
  switch (action) {
    case LockAction::RaiseTopmost: services_.windows.SetTopmost(hwnd(), true); break;
    case LockAction::CreateTips: CreateTooltips(); break;
    case LockAction::TakeKeyboard: TakeKeyboard(); break;
    case LockAction::TakeKeyboardLater:
      if (IsOpen()) PostMessageW(hwnd(), kTakeKeyboard, 0, 0);
      break;
    case LockAction::RetakeKeyboard: {
      HWND front = GetForegroundWindow();
      if (front == hwnd() || !Ours(front)) TakeKeyboard();
      break;
    }
    case LockAction::SetSaverFlag: system_.SetScreenSaverRunning(true); break;
    case LockAction::ClearSaverFlag: system_.SetScreenSaverRunning(false); break;
    case LockAction::ReportSettingsError:
      services_.feedback.Message(hwnd(), Wide(kLockSettingsError), kTitle, MB_ICONEXCLAMATION);
      break;
    case LockAction::HookKeyboard:
      // The mouse too: what goes to another program's window over the lock
      // is kept, and either hook brings the keyboard back here.
      hook_.Install(hwnd(), kTakeKeyboard);
      mouseHook_.Install(hwnd(), kTakeKeyboard);
      PublishAreas();
      break;
    case LockAction::Unhook:
      hook_.Remove();
      mouseHook_.Remove();
      break;
    case LockAction::ConfineCursor: ConfineCursor(); break;
    case LockAction::KeepConfined: KeepConfined(); break;
    case LockAction::ReleaseCursor: ReleaseCursor(); break;
    case LockAction::ShowAgain:
      if (!IsWindowVisible(hwnd())) ShowWindow(hwnd(), SW_SHOWNA);
      break;
    case LockAction::Retopmost:
      // Out of the band and back: Wine shows a topmost window over one mapped
      // later only when it moves to the top of the order afresh.
      SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case LockAction::Centre: Centre(); break;
    case LockAction::StopTimer:
      if (IsOpen()) KillTimer(hwnd(), kSec1T);
      break;
    case LockAction::ReadPassword: ReadPasswordAndCheck(); break;
    case LockAction::UpdatePointer: SetPointerShape(); break;
    case LockAction::ShowWrongPassword:
      SetCaption(LockControl::StatusL, kStatusWrongPassword);
      // A name change is spoken only for the focused object, and the second
      // wrong password changes nothing: every one is an alert of its own.
      if (IsOpen()) AccessibleWindow::Alert(hwnd(), LockChildOf(LockControl::StatusL));
      break;
    case LockAction::Beep: services_.feedback.Beep(); break;
    case LockAction::EndProgram:
      if (onSessionEnd) onSessionEnd();
      break;
    case LockAction::CloseLock: Close(); break;
    case LockAction::Destroy:
      if (IsOpen()) DestroyWindow(hwnd());
      break;
  }
}

bool ZariVevo::CreateLockWindow() {
  dpi_ = requestedDpi_ ? requestedDpi_ : static_cast<int>(GetDpiForSystem());
  if (dpi_ <= 0) dpi_ = 96;
  if (!CreateCentredWindowOf(kClassName, kExStyle, kStyle, TwipsToPixels(kLockClientWidth, dpi_),
                             TwipsToPixels(kLockClientHeight, dpi_), dpi_, nullptr))
    return false;
  SetWindowTextW(hwnd(), L"ZariVevo");
  LoadArt();
  CreateControls();
  CreateAccessibility();
  // Sec1T runs from the moment the window loads.
  SetTimer(hwnd(), kSec1T, 500, nullptr);
  return true;
}

// The keyboard goes where the password is typed: no other window, and no
// menu of the program, keeps it while the lock is up.
void ZariVevo::TakeKeyboard() {
  if (!IsOpen()) return;
  EndMenu();
  if (GetForegroundWindow() != hwnd()) SetForegroundWindow(hwnd());
  // Set afresh even where it already is: the display's own keyboard focus
  // follows only a change, and a window clicked a moment ago can still get
  // it after the lock took the front back (Wine), leaving typed keys nowhere.
  if (passwordTxt_) {
    SetFocus(hwnd());
    SetFocus(passwordTxt_);
  }
}

// The lock's own message boxes may have the keyboard.
bool ZariVevo::Ours(HWND other) const {
  return other && (other == hwnd() || GetAncestor(other, GA_ROOTOWNER) == hwnd() ||
                   GetWindow(other, GW_OWNER) == hwnd());
}

ClipRect ZariVevo::ClipRectangle() const {
  RECT outer{}, client{};
  GetWindowRect(hwnd(), &outer);
  GetClientRect(hwnd(), &client);
  const double tpp = 1440.0 / dpi_;
  LockGeometry g;
  g.left = outer.left * tpp;
  g.top = outer.top * tpp;
  g.width = (outer.right - outer.left) * tpp;
  g.height = (outer.bottom - outer.top) * tpp;
  g.scaleWidth = client.right * tpp;
  g.scaleHeight = client.bottom * tpp;
  g.tppx = g.tppy = tpp;
  return ClipRectOf(g);
}

void ZariVevo::ConfineCursor() {
  const ClipRect clip = ClipRectangle();
  system_.Clip(nullptr);
  const ClipPoint centre = CentreOf(clip);
  system_.MovePointer(POINT{centre.x, centre.y});
  const RECT r{clip.left, clip.top, clip.right, clip.bottom};
  system_.Clip(&r);
  mouseHook_.TakeMoved();  // where it is is known now
}

void ZariVevo::ReleaseCursor() { system_.Clip(nullptr); }

// The clip is system-wide: focus changes, other programs, a display change
// or a resume clear it, and what the system reports of it cannot be trusted
// to say so (Wine can report the rectangle while the pointer moves freely):
// it is set again every time, and the pointer brought back when it got out.
void ZariVevo::KeepConfined() {
  if (!IsOpen()) return;
  Centre();  // a display change may have moved it off its place
  const ClipRect want = ClipRectangle();
  const RECT r{want.left, want.top, want.right, want.bottom};
  system_.Clip(&r);
  const POINT at = system_.PointerPlace();
  if (!PtInRect(&r, at)) {
    const ClipPoint centre = CentreOf(want);
    system_.MovePointer(POINT{centre.x, centre.y});
  }
  mouseHook_.TakeMoved();
}

POINT ZariVevo::CentredPlace() const {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  return CentredOnPrimary(r.right - r.left, r.bottom - r.top);
}

void ZariVevo::Centre() {
  if (!IsOpen()) return;
  const POINT place = CentredPlace();
  RECT r{};
  GetWindowRect(hwnd(), &r);
  if (r.left != place.x || r.top != place.y)
    SetWindowPos(hwnd(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Into `out` directly: a returned string would leave a copy behind.
void ZariVevo::TakeTypedText(std::string& out) const {
  std::wstring wide;
  ReadSecretEdit(passwordTxt_, wide);
  const int got = static_cast<int>(wide.size());
  if (got > 0) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, nullptr, 0, nullptr, nullptr);
    out.assign(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, out.data(), bytes, nullptr, nullptr);
  }
  SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
}

void ZariVevo::ReadPasswordAndCheck() {
  auto* check = new Check{hwnd(), 0, {}, {}};
  if (!ReadPasswordLine(files_, check->line)) {
    delete check;
    Feed(LockInput::PasswordUnreadable);
    return;
  }
  TakeTypedText(check->typed);
  // The key takes a while to derive: on the window's thread it would hold up
  // every key typed meanwhile, and the system drops a keyboard hook that does
  // not answer in time. The wait pointer shows until the result is back.
  Feed(LockInput::CheckStarted);
  check->attempt = machine_.Attempt();
  if (HANDLE worker = CreateThread(nullptr, 0, &RunCheck, check, 0, nullptr)) {
    CloseHandle(worker);
    return;
  }
  RunCheck(check);  // no thread to be had: here, rather than not at all
}

LRESULT CALLBACK ZariVevo::PasswordProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
  auto* lock = reinterpret_cast<ZariVevo*>(self);
  LRESULT result = 0;
  if (lock->boxAccess_ && lock->boxAccess_->OnMessage(hwnd, msg, wp, lp, result)) return result;
  if (RestartsCaret(msg, wp)) lock->caretAligned_ = false;
  switch (msg) {
    case WM_KILLFOCUS:
      // To another program, or to none: take it back once this change is over.
      if (!lock->Ours(reinterpret_cast<HWND>(wp))) lock->Feed(LockInput::KeyboardLost);
      break;
    case WM_CHAR:
      if (wp == 13) {  // Enter: the same as the keyhole; no beep from the box
        lock->UnlockAttempt();
        return 0;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &ZariVevo::PasswordProc, kPasswordSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT ZariVevo::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == CheckedMessage()) {
    Feed(LockEvent{LockInput::CheckResult, static_cast<unsigned>(wp), lp != 0});
    return 0;
  }
  if (LRESULT result = 0; access_ && access_->OnMessage(hwnd(), msg, wp, lp, result)) return result;
  switch (msg) {
    case kTakeKeyboard:
      Feed(LockInput::KeyboardDue);
      return 0;
    case WM_TIMER:
      if (wp == kSec1T) Sec1T_Timer();
      return 0;
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
      OnPointer(msg, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != hwnd()) pressed_ = -1;
      return 0;
    case WM_SETCURSOR:
      if (OnSetCursor(reinterpret_cast<HWND>(wp), LOWORD(lp))) return TRUE;
      break;
    case WM_CTLCOLOREDIT:
      if (reinterpret_cast<HWND>(lp) == passwordTxt_) {
        const auto dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(black_);
      }
      break;
    case WM_CLOSE:
      return 0;  // Alt+F4, the system menu, other programs: only an unlock closes it
    case WM_WINDOWPOSCHANGING:
      // No one hides a lock that is up; and a window that shows is one that a
      // destroy message sent from elsewhere cannot end (see Window).
      if (machine_.RefusesHide()) reinterpret_cast<WINDOWPOS*>(lp)->flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
      break;
    case WM_SYSCOMMAND:
      switch (wp & 0xFFF0) {
        // No closing, moving or sizing; a lone Alt (left by a kept Alt+Tab) opens no menu mode.
        case SC_CLOSE: case SC_MOVE: case SC_SIZE: case SC_MINIMIZE: case SC_MAXIMIZE: case SC_KEYMENU:
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
      // Back in front (after a message box, the screen saver, another
      // window): typing goes to the box again, as on any form, not to the
      // window itself as the default procedure would have it.
      focus_.OnActivate(hwnd(), wp);
      // Another window took the keyboard (a click in the first half second,
      // another program): the lock takes it back once the switch is over.
      if (LOWORD(wp) == WA_INACTIVE && !Ours(reinterpret_cast<HWND>(lp))) Feed(LockInput::KeyboardLost);
      // A message box of the lock's own is up, laid out and taking the front.
      if (LOWORD(wp) == WA_INACTIVE && lp && GetWindow(reinterpret_cast<HWND>(lp), GW_OWNER) == hwnd())
        WatchDialog(reinterpret_cast<HWND>(lp));
      Feed(LockInput::Activated);
      return 0;
    case WM_WINDOWPOSCHANGED:
      PublishAreas();
      break;
    case WM_DISPLAYCHANGE:
      Feed(LockInput::DisplayChanged);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wp) Feed(LockInput::SessionEnded);
      return 0;
    case WM_DESTROY:
      Feed(LockInput::Destroyed);
      return 0;
    case WM_NCDESTROY:
      passwordTxt_ = nullptr;
      focus_.Set(nullptr);
      FreeResources();
      break;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace velmora
