#include "bar/form1_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "bar/dispatch.h"
#include "bar/screen_place_win.h"
#include "bar/window_state.h"
#include "common/file_messages_win.h"
#include "common/program_files.h"
#include "platform/wide_win.h"
#include "platform/window_kit_win.h"

namespace velmora {

namespace {

constexpr const wchar_t* kClassName = L"VelmoraBar";

int ButtonOfMessage(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return kLeft;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return kRight;
    default: return kMiddle;
  }
}

int HeldButtons(WPARAM wp) {
  return ((wp & MK_LBUTTON) ? kLeft : 0) | ((wp & MK_RBUTTON) ? kRight : 0) |
         ((wp & MK_MBUTTON) ? kMiddle : 0);
}

}  // namespace

Form1::Form1(Services& services, const LineFiles& files, NumberFormat fmt, int dpi, int positionDpi)
    : services_(services),
      files_(files),
      fmt_(std::move(fmt)),
      requestedDpi_(dpi),
      // Saved places must read back the same on any monitor, whatever its own DPI.
      positionDpi_(positionDpi ? positionDpi : static_cast<int>(GetDpiForSystem())),
      rows_(kBarControls) {
  visible_.fill(true);
  for (const ControlRow& row : rows_) {
    if (row.caption) captions_[static_cast<size_t>(Index(row.id))] = row.caption;
    if (row.tooltip) tooltips_[static_cast<size_t>(Index(row.id))] = row.tooltip;
  }
  RegisterOwnHandlers();
}

Form1::~Form1() {
  if (tooltip_) DestroyWindow(tooltip_);
  for (HMENU m : menus_)
    if (m) DestroyMenu(m);
  for (HBITMAP b : art_)
    if (b) DeleteObject(b);
  if (band_) DeleteObject(band_);
  if (dateFont_) DeleteObject(dateFont_);
  if (musicFont_) DeleteObject(musicFont_);
  if (bigIcon_) {
    if (IsOpen()) SendMessageW(hwnd(), WM_SETICON, ICON_BIG, 0);
    DestroyIcon(bigIcon_);
  }
}

int Form1::AddClosedListener(std::function<void()> listener) {
  closedListeners_.emplace_back(++nextListener_, std::move(listener));
  return nextListener_;
}

void Form1::RemoveClosedListener(int id) {
  std::erase_if(closedListeners_, [id](const auto& entry) { return entry.first == id; });
}

void Form1::OnDestroyed() {
  // A copy: a listener may remove itself, or another, while they run.
  const auto listeners = closedListeners_;
  for (const auto& [id, listener] : listeners) listener();
}

void Form1::RegisterOwnHandlers() {
  auto on = [this](Command c, std::function<void()> f) { handlers_[static_cast<size_t>(c)] = std::move(f); };
  on(Command::mnuIconMode, [this] { ModeCommand(DisplayMode::Icon); });
  on(Command::mnuCompactMode, [this] { ModeCommand(DisplayMode::Compact); });
  on(Command::mnuNormalMode, [this] { ModeCommand(DisplayMode::Normal); });
  on(Command::mnuFullMode, [this] { ModeCommand(DisplayMode::Full); });
  on(Command::Pic1DblClick, [this] {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    ModeCommand(DoubleClickTarget(r.right - r.left, dpi_));
  });
  on(Command::mnuShowFront, [this] {
    const bool front = !Checked(Command::mnuShowFront);
    SetChecked(Command::mnuShowFront, front);
    services_.windows.SetTopmost(hwnd(), front);
  });
  on(Command::mnuStick, [this] { SetChecked(Command::mnuStick, !Checked(Command::mnuStick)); });
  on(Command::StartMove, [this] { services_.windows.StartMoveLoop(hwnd()); });
  on(Command::OpenPopUpMenu1, [this] { ShowPopup(kPopUpMenu1); });
  on(Command::OpenPopUpLanchar, [this] { ShowPopup(kPopUpLanchar); });
  on(Command::OpenPopupPlayer, [this] { ShowPopup(kPopupPlayer); });
  on(Command::OpenPopupClipCopy, [this] { ShowPopup(kPopupClipCopy); });
  on(Command::mnuScreanSaver, [this] { services_.windows.SendScreenSaveCommand(hwnd()); });
  on(Command::Picture1Click, [this] { Run(Command::mnuScreanSaver); });
  on(Command::mnuExit, [this] {
    services_.feedback.BeginGathering();  // every save that fails, in one box
    SaveWindowState();
    ClosePlaylist();
    services_.feedback.EndGathering(hwnd());
    Close();
  });
  on(Command::mnuCBCsetting2, [this] { Run(Command::mnuCBCsetting); });
  on(Command::mnuShowBGMPL, [this] { Run(Command::mnuShowPlaylist); });
  on(Command::BGMLClick, [this] { Run(Command::mnuShowPlaylist); });
}

void Form1::ClosePlaylist() {
  if (closing_) return;  // once, by whichever way the bar ends first
  closing_ = true;
  if (onClosePlaylist) onClosePlaylist();
}

void Form1::Close() {
  ClosePlaylist();
  DestroyWindow(hwnd());
}

void Form1::SetHandler(Command command, std::function<void()> handler) {
  handlers_[static_cast<size_t>(command)] = std::move(handler);
}

void Form1::Run(Command command) {
  // A closed bar runs nothing: its handlers would read and save a window that
  // is gone. Nor does a closing one: a message box of the playlist's last save
  // leaves the bar clickable, and a click could open the playlist again.
  if (!IsOpen() || closing_) return;
  if (Locked() && command != Command::ELClick) return;  // the lock icon only brings the lock to the front
  // Copy first: a handler may replace itself or close the bar.
  const std::function<void()> handler = handlers_[static_cast<size_t>(command)];
  if (handler) handler();
}

bool Form1::Create() {
  dpi_ = requestedDpi_ ? requestedDpi_ : static_cast<int>(GetDpiForSystem());
  // Design size; the start-up sequence sets the real place and size.
  if (!CreateWindowOf(kClassName, CS_DBLCLKS, WS_EX_TOOLWINDOW, WS_POPUP | WS_BORDER, 0, 0,
                      TwipsToPixels(6525, dpi_), TwipsToPixels(3600, dpi_), nullptr))
    return false;
  if (!requestedDpi_) dpi_ = static_cast<int>(GetDpiForWindow(hwnd()));
  BuildMenus();
  CreateFonts();
  // The bar's one timer at rest (the always-on-top look rides on it too); the
  // system may hold a tick back a little to wake once for several programs.
  SetCoalescableTimer(hwnd(), kSecTimer, kSecMs, nullptr, kSecToleranceMs);
  return true;
}

void Form1::Load() {
  LoadWindowState();  // place, width and the bar's height
  CheckCurrentMode();
  KeepOnScreen();  // a saved place no monitor shows any more
  if (onLoadClipMenu) onLoadClipMenu();
  MV = false;
  services_.windows.SetTopmost(hwnd(), true);
  LoadPictures();
  UpdateWindow(hwnd());  // painted before the common controls and OLE load
  SetFocus(hwnd());  // the logo holds the focus: the keys work at once
  // Tool tips come with the pointer's first move over the bar: the common
  // controls (over a megabyte under Wine) load then, not at start-up, and a
  // tip made before the topmost switch could pin it (Wine).
  if (onShown) onShown();
  files_.RemoveTemporaries(kProgramFiles);  // what a save cut short left behind
  if (onRunStartupActions) onRunStartupActions();
}

void Form1::KeepOnScreen() {
  const PixelRect logo = ControlRectPx(RowOf(ControlId::Pic1), dpi_);
  BringOntoScreen(hwnd(), RECT{logo.left, logo.top, logo.right, logo.bottom}, services_.windows.Monitors());
}

void Form1::Apply(const WindowState& state) {
  // One move for all of it: under Wine each move of the hidden window costs
  // about half a millisecond of the time to the show.
  SetWindowPos(hwnd(), nullptr, TwipsToPixels(state.left, positionDpi_), TwipsToPixels(state.top, positionDpi_),
               TwipsToPixels(state.width, dpi_), TwipsToPixels(kBarHeightTwips, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::LoadWindowState() {
  const LinesRead read = files_.Load(kWindowStateFile);
  // Silent, as every failure here: a file too large is refused by its size
  // alone, so the start costs no more than for a small one.
  if (read.unreadable()) stateUnread_ = read.reason;
  Apply(ParseWindowState(read.value(), fmt_));
}

bool Form1::SaveWindowState() {
  if (stateUnread_) {
    // The file holds what this run never read: it stays as it is.
    TellSaveFailure(services_.feedback, hwnd(), "ウインドウの位置", files_.PathOf(kWindowStateFile),
                    FileWrite{false, "起動したときに読み込めなかったファイルなので、そのまま残しました。\n" + *stateUnread_});
    return false;
  }
  const WindowState state{Top(), Left(), Width()};
  const FileWrite written = files_.Write(kWindowStateFile, FormatWindowState(state, fmt_));
  if (written) return true;
  // The old file stays whole; say so rather than lose the place quietly.
  TellSaveFailure(services_.feedback, hwnd(), "ウインドウの位置", files_.PathOf(kWindowStateFile), written);
  return false;
}

void Form1::CheckCurrentMode() {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  const auto mode = ModeForPixelWidth(r.right - r.left, dpi_);
  if (!mode) {
    SetWidth(static_cast<float>(RowOf(DisplayMode::Full).width));
    SetChecked(Command::mnuFullMode, true);
    return;
  }
  const Command entries[] = {Command::mnuIconMode, Command::mnuCompactMode, Command::mnuNormalMode,
                             Command::mnuFullMode};
  SetChecked(entries[static_cast<int>(*mode)], true);
}

void Form1::ModeCommand(DisplayMode mode) {
  SetWidth(static_cast<float>(RowOf(mode).width));
  const Command entries[] = {Command::mnuIconMode, Command::mnuCompactMode, Command::mnuNormalMode,
                             Command::mnuFullMode};
  for (int i = 0; i < 4; ++i) SetChecked(entries[i], static_cast<int>(mode) == i);
}

float Form1::Top() const {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  return static_cast<float>(PixelsToTwips(r.top, positionDpi_));
}
float Form1::Left() const {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  return static_cast<float>(PixelsToTwips(r.left, positionDpi_));
}
float Form1::Width() const {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  return static_cast<float>(PixelsToTwips(r.right - r.left, dpi_));
}
float Form1::Height() const {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  return static_cast<float>(PixelsToTwips(r.bottom - r.top, dpi_));
}
void Form1::SetTop(float twips) {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  SetWindowPos(hwnd(), nullptr, r.left, TwipsToPixels(twips, positionDpi_), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void Form1::SetLeft(float twips) {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  SetWindowPos(hwnd(), nullptr, TwipsToPixels(twips, positionDpi_), r.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void Form1::SetWidth(float twips) {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  SetWindowPos(hwnd(), nullptr, 0, 0, TwipsToPixels(twips, dpi_), r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Form1::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (LRESULT answer = 0; onAnswer && onAnswer(msg, wp, lp, answer)) return answer;
  if (onMessage && onMessage(msg, wp, lp)) return 0;
  if (OnKeyboardMessage(msg, wp, lp)) return 0;
  switch (msg) {
    case WM_TIMER:
      if (wp == kSecTimer && onTick) onTick();
      return 0;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
      OnPointer(Input::ButtonDown, ButtonOfMessage(msg), HeldButtons(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
      OnPointer(Input::ButtonUp, ButtonOfMessage(msg), HeldButtons(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_MOUSEMOVE:
      if (!tooltip_) CreateTooltips();
      OnPointer(Input::Move, 0, HeldButtons(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK: {
      const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      const auto where = HitAt(x, y);
      if (msg == WM_LBUTTONDBLCLK && HandlesDoubleClick(where)) {
        if (const auto command = Dispatch(Input::DoubleClick, where, kLeft, Checked(Command::mnuStick)))
          Run(*command);
      } else {
        // Controls without a double-click take the second click as a press.
        OnPointer(Input::ButtonDown, ButtonOfMessage(msg), HeldButtons(wp), x, y);
      }
      return 0;
    }
    case WM_DISPLAYCHANGE:
      KeepOnScreen();  // the bar's monitor may be the one that went
      return 0;
    case WM_SETTINGCHANGE:
      if (wp == SPI_SETWORKAREA) KeepOnScreen();  // a task bar moved over the logo
      break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != hwnd()) {
        pressed_.reset();
        clickArmed_ = false;
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd(), &p);
        const auto where = HitAt(p.x, p.y);
        const velmora::Pointer kind = where ? Control(*where).pointer : velmora::Pointer::Default;
        HCURSOR cursor = kind == velmora::Pointer::Hand    ? CursorOf(ProgramCursor::Hand)
                         : kind == velmora::Pointer::Arrow ? CursorOf(ProgramCursor::Arrow)
                                                           : nullptr;
        SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_COMMAND:
      // The bar's menus give their choice back to ShowPopup: a command message
      // comes from some other program, and runs nothing.
      return 0;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      if (hdr->hwndFrom == tooltip_ && hdr->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lp);
        const size_t index = info->hdr.idFrom - 1;
        tipText_ = index < tooltips_.size() ? Wide(tooltips_[index]) : std::wstring();
        info->lpszText = tipText_.data();
        return 0;
      }
      break;
    }
    case WM_DPICHANGED: {
      dpi_ = requestedDpi_ ? requestedDpi_ : HIWORD(wp);
      const auto* r = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd(), nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      KeepOnScreen();  // the place the system suggests may leave the logo off its monitor
      CreateFonts();
      UpdateTooltipRects();
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    }
    case WM_CLOSE:
      if (Locked()) return 0;  // Alt+F4, the system menu, other programs: not while the lock is up
      Close();
      return 0;
    case WM_ENDSESSION:
      // The session ends, locked or not: the bar goes as on any other close.
      if (wp) Close();
      return 0;
    case WM_DESTROY:
      KillTimer(hwnd(), kSecTimer);
      ClosePlaylist();  // also when the bar is destroyed without a close
      return 0;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace velmora
