#include "lock/zari_vevo_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <atomic>

#include "common/twips.h"
#include "common/password_record.h"
#include "lock/lock_settings.h"
#include "platform/font_win.h"
#include "platform/wide_win.h"
#include "platform/window_kit_win.h"
#include "resource.h"

namespace velmora {

namespace {

constexpr const wchar_t* kClassName = L"VelmoraZariVevo";
constexpr const wchar_t* kTitle = L"Velmora";
constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;  // not in the taskbar
constexpr UINT_PTR kPasswordSubclass = 1;
constexpr int kPasswordTxtId = 100;

// The lock whose keyboard hook is in place; there is only ever one. The hook
// runs on a thread of its own: set before the hook and cleared after it.
std::atomic<ZariVevo*> g_lockWithHook{nullptr};
KeyFilter* g_keys = nullptr;

// Marks the keys the lock sends itself.
constexpr ULONG_PTR kOwnKeys = 0x56454C4Du;

// The result of an attempt, posted by its worker; a message of its own, so a
// late one reaching a window that took over the handle means nothing there.
UINT CheckedMessage() {
  static const UINT id = RegisterWindowMessageW(L"Velmora.LockChecked");
  return id;
}
// Posted to itself: take the keyboard back once the change under way is over.
constexpr UINT kTakeKeyboard = WM_APP + 1;

std::size_t Index(LockControl id) { return static_cast<std::size_t>(id); }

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

INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  in.ki.dwExtraInfo = kOwnKeys;
  return in;
}

}  // namespace

ZariVevo::ZariVevo(Services& services, const LineFiles& files, PointerLock& system, int dpi)
    : services_(services), files_(files), system_(system), requestedDpi_(dpi) {}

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
  for (const LockControlRow& row : kLockControls) captions_[Index(row.id)] = row.caption ? row.caption : "";
  if (!CreateLockWindow()) return false;
  state_ = LockState::Opening;

  // Topmost and shown, keeping place and size.
  services_.windows.SetTopmost(hwnd(), true);
  // Tool tips only now: a pop-up made before the topmost switch can pin the window (Wine).
  CreateTooltips();
  TakeKeyboard();
  system_.SetScreenSaverRunning(true);
  flagSet_ = true;

  const std::optional<std::string> message = ReadLockMessage(files_);
  if (!message) {
    services_.feedback.Message(hwnd(), Wide(kLockSettingsError), kTitle, MB_ICONEXCLAMATION);
    Close();
    return false;
  }
  SetCaption(LockControl::MessageL, *message);
  Engage();
  return true;
}

void ZariVevo::BringToFront() {
  if (!IsOpen()) return;
  services_.windows.SetTopmost(hwnd(), true);
  TakeKeyboard();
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

void ZariVevo::Close() {
  Disengage();
  if (IsOpen()) DestroyWindow(hwnd());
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
  // Sec1T runs from the moment the window loads.
  SetTimer(hwnd(), kSec1T, 500, nullptr);
  return true;
}

void ZariVevo::LoadArt() {
  FreeResources();
  HINSTANCE inst = GetModuleHandleW(nullptr);
  auto bitmap = [inst](int id) {
    return static_cast<HBITMAP>(LoadImageW(inst, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0));
  };
  background_ = bitmap(IDB_LOCK_BACKGROUND);
  emblem_ = bitmap(IDB_LOCK_EMBLEM);
  keyhole_ = bitmap(IDB_LOCK);  // the bar's own keyhole
  screenSaver_ = bitmap(IDB_SCREENSAVER);
  formFont_ = CreatePointFont(900, dpi_, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"ＭＳ Ｐゴシック");
  gothicFont_ = CreatePointFont(900, dpi_, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
  black_ = CreateSolidBrush(RGB(0, 0, 0));
}

void ZariVevo::FreeResources() {
  if (tooltip_) DestroyWindow(tooltip_);
  tooltip_ = nullptr;
  auto drop = [](auto& object) {
    if (object) DeleteObject(object);
    object = nullptr;
  };
  drop(background_);
  drop(emblem_);
  drop(keyhole_);
  drop(screenSaver_);
  drop(formFont_);
  drop(gothicFont_);
  drop(black_);
}

void ZariVevo::CreateControls() {
  const RECT r = ControlRect(LockControl::PasswordTxt);
  passwordTxt_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL | ES_LEFT,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPasswordTxtId)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (!passwordTxt_) return;
  SendMessageW(passwordTxt_, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_), FALSE);
  SendMessageW(passwordTxt_, EM_SETPASSWORDCHAR, L'*', 0);
  SendMessageW(passwordTxt_, EM_SETLIMITTEXT, 0, 0);  // no length limit
  SetWindowSubclass(passwordTxt_, &ZariVevo::PasswordProc, kPasswordSubclass, reinterpret_cast<DWORD_PTR>(this));
  focus_.Set(passwordTxt_);
}

void ZariVevo::CreateTooltips() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  tooltip_ = CreateToolTip();
  for (const LockControlRow& row : kLockControls) {
    if (!row.tooltip) continue;
    const std::wstring text = Wide(row.tooltip);
    if (row.kind == LockKind::TextBox) AddControlTool(tooltip_, hwnd(), passwordTxt_, text.c_str());
    else AddTool(tooltip_, hwnd(), Index(row.id) + 1, ControlRect(row.id), text.c_str());
  }
}

void ZariVevo::Engage() {
  state_ = LockState::Free;
  // A key held down now went to the system: its release must follow it there.
  keys_.Reset([](int vk) { return vk > 0 && (GetAsyncKeyState(vk) & 0x8000) != 0; });
  g_keys = &keys_;
  g_lockWithHook = this;
  hook_ = system_.HookKeyboard(&ZariVevo::KeyboardProc);
}

// Whatever way the lock goes (unlock, a failed start, the bar's end, the
// session's end, the window destroyed from outside), the keyboard, the
// pointer and the screen-saver flag are given back; safe to run twice.
void ZariVevo::Disengage() {
  if (IsOpen()) KillTimer(hwnd(), kSec1T);
  if (hook_) system_.Unhook(hook_);  // its thread has ended when this returns
  hook_ = nullptr;
  if (g_lockWithHook == this) {
    g_lockWithHook = nullptr;
    g_keys = nullptr;
  }
  checking_ = false;  // a result still on its way is dropped
  if (state_ == LockState::Free || state_ == LockState::Confined) ReleaseCursor();
  if (flagSet_) system_.SetScreenSaverRunning(false);
  flagSet_ = false;
  state_ = LockState::Closed;
}

void ZariVevo::Sec1T_Timer() {
  switch (state_) {
    case LockState::Free:
      ConfineCursor();
      state_ = LockState::Confined;
      TakeKeyboard();
      break;
    case LockState::Confined:
      // Other programs can hide the window, lower it, take the keyboard or
      // the clip: the timer stays on and puts back all of it.
      Reassert();
      break;
    default:
      break;  // a tick in a modal loop of the opening: not locked yet
  }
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
}

void ZariVevo::ReleaseCursor() { system_.Clip(nullptr); }

POINT ZariVevo::CentredPlace() const {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  return {(GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
          (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2};
}

void ZariVevo::Centre() {
  if (!IsOpen()) return;
  const POINT place = CentredPlace();
  RECT r{};
  GetWindowRect(hwnd(), &r);
  if (r.left != place.x || r.top != place.y)
    SetWindowPos(hwnd(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The clip is system-wide: focus changes, other programs, a display change
// or a resume clear it, and what the system reports of it cannot be trusted
// to say so (Wine can report the rectangle while the pointer moves freely):
// it is set again every time, and the pointer brought back when it got out.
void ZariVevo::KeepConfined() {
  if (!IsOpen() || state_ != LockState::Confined) return;
  Centre();  // a display change may have moved it off its place
  const ClipRect want = ClipRectangle();
  const RECT r{want.left, want.top, want.right, want.bottom};
  system_.Clip(&r);
  const POINT at = system_.PointerPlace();
  if (!PtInRect(&r, at)) {
    const ClipPoint centre = CentreOf(want);
    system_.MovePointer(POINT{centre.x, centre.y});
  }
}

void ZariVevo::Reassert() {
  if (!IsOpen() || state_ != LockState::Confined) return;
  if (!IsWindowVisible(hwnd())) ShowWindow(hwnd(), SW_SHOWNA);
  // Topmost again even while it is: a window mapped later shows above a
  // topmost one under Wine until then (and "not topmost" from outside is undone).
  SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!Ours(GetForegroundWindow())) TakeKeyboard();
  KeepConfined();
}

// Into `out` directly: a returned string would leave a copy behind.
void ZariVevo::TakeTypedText(std::string& out) const {
  const int n = GetWindowTextLengthW(passwordTxt_);
  if (n <= 0) return;
  std::wstring wide(static_cast<std::size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(passwordTxt_, wide.data(), n + 1);
  if (got > 0) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, nullptr, 0, nullptr, nullptr);
    out.assign(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, out.data(), bytes, nullptr, nullptr);
  }
  SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
}

void ZariVevo::UnlockAttempt() {
  if (!Locked() || checking_) return;
  auto* check = new Check{hwnd(), ++attempt_, {}, {}};
  if (!ReadPasswordLine(files_, check->line)) {
    delete check;
    // The lock stays exactly as it was: held pointer, status, typed text.
    services_.feedback.Message(hwnd(), Wide(kLockSettingsError), kTitle, MB_ICONEXCLAMATION);
    return;
  }
  TakeTypedText(check->typed);
  // The key takes a while to derive: on the window's thread it would hold up
  // every key typed meanwhile, and the system drops a keyboard hook that does
  // not answer in time. The wait pointer shows until the result is back.
  checking_ = true;
  SetPointerShape();
  if (HANDLE worker = CreateThread(nullptr, 0, &RunCheck, check, 0, nullptr)) {
    CloseHandle(worker);
    return;
  }
  RunCheck(check);  // no thread to be had: here, rather than not at all
}

void ZariVevo::CheckDone(WPARAM attempt, bool unlocked) {
  if (!checking_ || attempt != attempt_) return;  // closed meanwhile, or an earlier opening's
  checking_ = false;
  SetPointerShape();
  if (unlocked) {
    Close();  // pointer released, flag cleared, window closed
    return;
  }
  SetCaption(LockControl::StatusL, kStatusWrongPassword);
  services_.feedback.Beep();
}

void ZariVevo::SetPointerShape() {
  if (!IsOpen()) return;
  if (checking_) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return;
  }
  POINT p;
  GetCursorPos(&p);
  HWND under = WindowFromPoint(p);
  if (under == hwnd() || under == passwordTxt_)
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void ZariVevo::ScreanSverL_Click() { services_.windows.SendScreenSaveCommand(bar_); }

RECT ZariVevo::ControlRect(LockControl id) const {
  const LockControlRow& row = RowOf(id);
  return {TwipsToPixels(row.left, dpi_), TwipsToPixels(row.top, dpi_), TwipsToPixels(row.left + row.width, dpi_),
          TwipsToPixels(row.top + row.height, dpi_)};
}

void ZariVevo::SetCaption(LockControl id, std::string utf8) {
  std::string& caption = captions_[Index(id)];
  if (caption == utf8) return;
  caption = std::move(utf8);
  if (!IsOpen()) return;
  const RECT r = ControlRect(id);
  InvalidateRect(hwnd(), &r, FALSE);
}

void ZariVevo::OnPointer(UINT msg, int x, int y) {
  const std::optional<LockControl> hit =
      LockHitTest(PixelsToTwips(x, dpi_), PixelsToTwips(y, dpi_));
  const int at = hit ? static_cast<int>(*hit) : -1;
  switch (msg) {
    case WM_MOUSEMOVE:
      // Typing always goes to the password box.
      if ((hit == LockControl::DummyL || hit == LockControl::Pic1ICON) && GetFocus() != passwordTxt_)
        SetFocus(passwordTxt_);
      break;
    case WM_LBUTTONDOWN:
      pressed_ = at;
      SetCapture(hwnd());
      break;
    case WM_LBUTTONUP: {
      const int was = pressed_;
      pressed_ = -1;
      if (GetCapture() == hwnd()) ReleaseCapture();
      if (at < 0 || at != was) break;
      if (hit == LockControl::EL) UnlockAttempt();
      else if (hit == LockControl::ScreanSverL) ScreanSverL_Click();
      break;
    }
    default:
      break;
  }
}

void ZariVevo::PaintControl(HDC dc, const LockControlRow& row) {
  const RECT rc = ControlRect(row.id);
  switch (row.kind) {
    case LockKind::Picture:
      FillRect(dc, &rc, black_);
      DrawPicture(dc, row.art == LockArt::Emblem ? emblem_ : row.art == LockArt::Keyhole ? keyhole_ : screenSaver_,
                  rc, dpi_);
      break;
    case LockKind::Label:
      DrawLabelText(dc, row.font == LockFont::Gothic ? gothicFont_ : formFont_, Wide(captions_[Index(row.id)]), rc,
                    row.centred ? DT_CENTER : DT_LEFT);
      break;
    case LockKind::TextBox:
      break;  // a window of its own
  }
}

void ZariVevo::Paint(HDC target) {
  PaintBuffered(target, [this](HDC dc, const RECT& area) {
    FillRect(dc, &area, black_);
    const SIZE back = BitmapSize(background_);
    DrawBitmap(dc, background_, 0, 0, MulDiv(back.cx, dpi_, 96), MulDiv(back.cy, dpi_, 96));
    // Back to front: the labels, then the pictures in front of them.
    for (bool windowed : {false, true})
      for (auto it = kLockControls.rbegin(); it != kLockControls.rend(); ++it)
        if (IsWindowed(*it) == windowed) PaintControl(dc, *it);
  });
}

// On the hook's own thread: it reads only the filter, which nothing else
// touches while the hook is in place.
LRESULT CALLBACK ZariVevo::KeyboardProc(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && g_lockWithHook && g_keys) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
    KeyEvent e;
    e.vk = static_cast<int>(key->vkCode);
    e.down = wp == WM_KEYDOWN || wp == WM_SYSKEYDOWN;
    // Wine never sets LLKHF_ALTDOWN: the key state says whether Alt is held.
    e.alt = (key->flags & LLKHF_ALTDOWN) != 0 || wp == WM_SYSKEYDOWN || (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
    e.ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    e.ours = (key->flags & LLKHF_INJECTED) != 0 && key->dwExtraInfo == kOwnKeys;
    switch (g_keys->Decide(e)) {
      case KeyVerdict::Pass:
        break;
      case KeyVerdict::Swallow:
        return 1;
      case KeyVerdict::ReleaseQuietly: {
        INPUT keys[] = {KeyInput(KeyFilter::kNothing, false), KeyInput(KeyFilter::kNothing, true),
                        KeyInput(static_cast<WORD>(e.vk), true)};
        SendInput(3, keys, sizeof(INPUT));
        return 1;
      }
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK ZariVevo::PasswordProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
  switch (msg) {
    case WM_KILLFOCUS:
      // To another program, or to none: take it back once this change is over.
      if (auto* lock = reinterpret_cast<ZariVevo*>(self); lock->Locked() && !lock->Ours(reinterpret_cast<HWND>(wp)))
        PostMessageW(lock->hwnd(), kTakeKeyboard, 0, 0);
      break;
    case WM_CHAR:
      if (wp == 13) {  // Enter: the same as the keyhole; no beep from the box
        reinterpret_cast<ZariVevo*>(self)->UnlockAttempt();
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
    CheckDone(wp, lp != 0);
    return 0;
  }
  switch (msg) {
    case kTakeKeyboard:
      if (Locked()) {
        HWND front = GetForegroundWindow();
        if (front == hwnd() || !Ours(front)) TakeKeyboard();  // a message box of its own keeps it
      }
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
      if (reinterpret_cast<HWND>(wp) == hwnd() && LOWORD(lp) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd(), &p);
        const auto hit = LockHitTest(PixelsToTwips(p.x, dpi_), PixelsToTwips(p.y, dpi_));
        if (checking_) SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        else SetCursor(hit && RowOf(*hit).hand ? CursorOf(ProgramCursor::Hand) : LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
      }
      if (checking_ && reinterpret_cast<HWND>(wp) == passwordTxt_) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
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
      if (Locked()) reinterpret_cast<WINDOWPOS*>(lp)->flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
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
      if (LOWORD(wp) == WA_INACTIVE && Locked() && !Ours(reinterpret_cast<HWND>(lp)))
        PostMessageW(hwnd(), kTakeKeyboard, 0, 0);
      KeepConfined();
      return 0;
    case WM_DISPLAYCHANGE:
      if (state_ == LockState::Free || state_ == LockState::Confined) Centre();
      KeepConfined();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The session ends: everything given back at once (the process may be
      // ended without another message), then the program ends.
      if (wp && IsOpen()) {
        Disengage();
        if (onSessionEnd) onSessionEnd();
        Close();
      }
      return 0;
    case WM_DESTROY:
      Disengage();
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
