#include "music/playlist_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <optional>

#include "common/twips.h"
#include "platform/font_win.h"
#include "music/probe_worker_win.h"
#include "platform/wide_win.h"
#include "platform/window_kit_win.h"
#include "resource.h"

namespace velmora {

namespace {
constexpr const wchar_t* kClassName = L"VelmoraPlaylist";
// A drop is waiting, or a worker has probed a file or ended.
constexpr UINT kDropMessage = WM_APP + 1;
// More probes at once gain nothing under Wine; more graphs at once were not
// measured as safe.
constexpr int kProbeWorkers = 4;
constexpr COLORREF kBlue = RGB(55, 125, 255);

// Places in twips, client area.
constexpr int kClientW = 4215, kClientH = 3195;
constexpr RECT kTitle{-240, 0, -240 + 4545, 320};
constexpr RECT kExitB{-240 + 3960, 45, -240 + 3960 + 375, 45 + 200};  // inside Title
constexpr RECT kMusicList{83, 390, 83 + 4035, 390 + 2730};

struct MenuRow {
  UINT id;
  const wchar_t* caption;  // nullptr: separator
};
// Holds the list's drawing while many entries go in: a list box that
// repaints after every added line takes milliseconds a line.
class RedrawHold {
 public:
  explicit RedrawHold(HWND list) : list_(list) { SendMessageW(list_, WM_SETREDRAW, FALSE, 0); }
  ~RedrawHold() { Release(); }
  RedrawHold(const RedrawHold&) = delete;
  RedrawHold& operator=(const RedrawHold&) = delete;
  void Release() {
    if (!list_ || !IsWindow(list_)) return;
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
    list_ = nullptr;
  }

 private:
  HWND list_;
};

constexpr MenuRow kPlayListMenu[] = {
    {Playlist::mnuContinuePlay, L"連続再生"}, {0, nullptr},
    {Playlist::mnuPlay, L"演奏(&P)"},         {Playlist::mnuStop, L"停止(&S)"},
    {Playlist::mnuPause, L"一時停止(&P)"},    {0, nullptr},
    {Playlist::mnuClearList, L"項目を全てクリア(&C)"}, {Playlist::mnuDelete, L"選択項目を削除(&D)"},
};
}  // namespace

Playlist::Playlist(Services& services, ProbeFactory makeProbe, PlaylistHost host)
    : services_(services),
      makeProbe_(std::move(makeProbe)),
      host_(std::move(host)),
      dropTarget_([this](const std::vector<std::string>& paths) { AddDroppedFiles(paths); }) {}

Playlist::~Playlist() {
  if (IsOpen()) Close();
  probing_.reset();
  if (PlayListMenu) DestroyMenu(PlayListMenu);
  if (listFont_) DeleteObject(listFont_);
  if (exitFont_) DeleteObject(exitFont_);
  if (black_) DeleteObject(black_);
  if (title_) DeleteObject(title_);
}

RECT Playlist::TitleRect() const {
  return {TwipsToPixels(kTitle.left, dpi_), TwipsToPixels(kTitle.top, dpi_), TwipsToPixels(kTitle.right, dpi_),
          TwipsToPixels(kTitle.bottom, dpi_)};
}

// Left of Exit in the title strip.
RECT Playlist::ProgressRect() const {
  const RECT t = TitleRect(), e = ExitRect();
  return {t.left + (t.right - t.left) / 2, e.top, e.left - TwipsToPixels(90, dpi_), e.bottom};
}

RECT Playlist::ExitRect() const {
  return {TwipsToPixels(kExitB.left, dpi_), TwipsToPixels(kExitB.top, dpi_), TwipsToPixels(kExitB.right, dpi_),
          TwipsToPixels(kExitB.bottom, dpi_)};
}

RECT Playlist::ListRect() const {
  return {TwipsToPixels(kMusicList.left, dpi_), TwipsToPixels(kMusicList.top, dpi_),
          TwipsToPixels(kMusicList.right, dpi_), TwipsToPixels(kMusicList.bottom, dpi_)};
}

void Playlist::CreateFonts() {
  // Made again at every opening and DPI change: their size follows the window's DPI.
  HFONT oldList = listFont_, oldExit = exitFont_;
  listFont_ = CreatePointFont(900, dpi_, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
  exitFont_ = CreatePointFont(900, dpi_, FW_BOLD, VARIABLE_PITCH | FF_SWISS, L"ＭＳ Ｐゴシック");
  // The list lets go of its old font before that is deleted.
  if (MusicList) SendMessageW(MusicList, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_), TRUE);
  if (oldList) DeleteObject(oldList);
  if (oldExit) DeleteObject(oldExit);
}

void Playlist::OnDpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  CreateFonts();
  SendMessageW(MusicList, LB_SETITEMHEIGHT, 0, ItemHeight());
  const RECT lr = ListRect();
  SetWindowPos(MusicList, nullptr, lr.left, lr.top, lr.right - lr.left, lr.bottom - lr.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

bool Playlist::Open() {
  if (IsOpen()) return true;
  dpi_ = static_cast<int>(GetDpiForSystem());
  const DWORD style = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_TOOLWINDOW;
  if (!CreateCentredWindowOf(kClassName, exStyle, style, TwipsToPixels(kClientW, dpi_), TwipsToPixels(kClientH, dpi_),
                             dpi_, nullptr))
    return false;

  HINSTANCE inst = GetModuleHandleW(nullptr);
  if (!PlayListMenu) {
    PlayListMenu = CreatePopupMenu();
    for (const MenuRow& row : kPlayListMenu)
      AppendMenuW(PlayListMenu, row.caption ? MF_STRING : MF_SEPARATOR, row.id, row.caption);
  }
  CheckMenuItem(PlayListMenu, mnuContinuePlay, MF_BYCOMMAND | MF_CHECKED);
  CreateFonts();
  if (!black_) black_ = CreateSolidBrush(RGB(0, 0, 0));
  if (!title_)
    title_ = static_cast<HBITMAP>(LoadImageW(inst, MAKEINTRESOURCEW(IDB_PLAYLIST_TITLE), IMAGE_BITMAP, 0, 0, 0));

  const RECT lr = ListRect();
  MusicList = CreateWindowExW(0, L"LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_NODATA |
                                  LBS_OWNERDRAWFIXED,
                              lr.left, lr.top,
                              lr.right - lr.left, lr.bottom - lr.top, hwnd(), reinterpret_cast<HMENU>(1), inst, nullptr);
  SendMessageW(MusicList, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_), FALSE);
  SetWindowSubclass(MusicList, &Playlist::ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
  dropTarget_.Register(MusicList);

  tooltip_ = CreateToolTip();
  AddControlTool(tooltip_, hwnd(), MusicList, L"ドラッグ＆ドロップでリストに追加  ダブルクリックで再生");
  ShowWindow(hwnd(), SW_SHOWNORMAL);
  return true;
}

void Playlist::Close() {
  if (IsOpen()) SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void Playlist::ExitB_Click() {
  if (host_.savePlaylist) host_.savePlaylist();
  RECT r;
  GetWindowRect(hwnd(), &r);
  SetWindowPos(hwnd(), nullptr, r.left, TwipsToPixels(-10000, dpi_), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Playlist::Clear() {
  SendMessageW(MusicList, LB_RESETCONTENT, 0, 0);
  entries_.clear();
  skipped_.clear();
}

void Playlist::Append(const PlaylistEntry& entry) {
  changed_ = true;
  entries_.push_back(entry);
  skipped_.push_back(false);
  SendMessageW(MusicList, LB_ADDSTRING, 0, 0);
}

void Playlist::SetAll(std::vector<PlaylistEntry> entries) {
  RedrawHold hold(MusicList);
  SendMessageW(MusicList, LB_RESETCONTENT, 0, 0);
  entries_ = std::move(entries);
  skipped_.assign(entries_.size(), false);
  SendMessageW(MusicList, LB_SETCOUNT, entries_.size(), 0);
}

void Playlist::SetSkipped(int index, bool skipped) {
  if (index < 0 || index >= Count() || skipped_[static_cast<size_t>(index)] == skipped) return;
  skipped_[static_cast<size_t>(index)] = skipped;
  RECT r;
  if (SendMessageW(MusicList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
    InvalidateRect(MusicList, &r, TRUE);
}

int Playlist::ItemHeight() const {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, listFont_);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 12;
}

void Playlist::DrawEntry(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool isEntry = item.itemID != static_cast<UINT>(-1) && item.itemID < entries_.size();
  if (item.itemAction == ODA_FOCUS && isEntry) {
    DrawFocusRect(dc, &r);
    return;
  }
  SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(0, 0, 0));
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  if (!isEntry) return;
  const bool skipped = skipped_[item.itemID];
  std::wstring text = Wide(skipped ? SkippedTitle(entries_[item.itemID].title) : entries_[item.itemID].title);
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : skipped ? RGB(150, 150, 150) : RGB(255, 255, 255));
  HGDIOBJ oldFont = SelectObject(dc, listFont_);
  RECT tr = r;
  tr.left += 2;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

int Playlist::Selected() const { return static_cast<int>(SendMessageW(MusicList, LB_GETCURSEL, 0, 0)); }
void Playlist::Select(int index) { SendMessageW(MusicList, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

bool Playlist::ContinuousPlay() const {
  return (GetMenuState(PlayListMenu, mnuContinuePlay, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void Playlist::AddDroppedFiles(const std::vector<std::string>& paths) {
  // Taken up after the drop returns: the program that dragged waits for
  // this thread until then, so nothing of the probing runs inside it.
  pendingDrops_.push_back(paths);
  PostMessageW(hwnd(), kDropMessage, 0, 0);
}

std::wstring Playlist::ProgressText() const {
  if (!probing_ || dropEnded_) return {};
  return std::to_wstring(probing_->Taken()) + L" / " + std::to_wstring(probing_->Total());
}

void Playlist::ShowProgress() {
  const std::wstring now = ProgressText();
  if (now == progress_ || !IsOpen()) return;
  const bool busyChanged = now.empty() != progress_.empty();
  progress_ = now;
  const RECT r = ProgressRect();
  InvalidateRect(hwnd(), &r, FALSE);
  if (!busyChanged) return;
  // The pointer changes at once, not at its next move.
  POINT p;
  GetCursorPos(&p);
  const HWND under = WindowFromPoint(p);
  if (under == hwnd() || under == MusicList)
    SendMessageW(hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// Lists what the workers have probed, in the dropped order. false when the
// drop ended in the unsupported-file message: the window may be gone then.
bool Playlist::ListDropOutcomes() {
  const HWND window = hwnd();
  std::optional<RedrawHold> hold;  // several entries at once repaint once
  while (auto outcome = probing_->TakeNext()) {
    if (outcome->kind == DropOutcome::kListed) {
      if (!hold) hold.emplace(MusicList);
      Append({outcome->title, probing_->Path(probing_->Taken() - 1)});
      continue;
    }
    probing_->Stop();
    dropEnded_ = true;
    // The player refused the file: the drop ends here, silently.
    if (outcome->kind == DropOutcome::kRefused) return true;
    if (hold) hold->Release();  // the list shows what it holds while the message is up
    ShowProgress();
    messageUp_ = true;
    services_.feedback.Message(hwnd(), L"この形式のファイルには対応していません", L"MOON REEL", MB_ICONEXCLAMATION);
    messageUp_ = false;
    // While the box was up the bar may have closed this window and opened a new one.
    if (hwnd() == window) Close();
    else if (IsOpen()) PostMessageW(hwnd(), kDropMessage, 0, 0);  // drops on the new one were held
    return false;
  }
  if (probing_->Taken() == probing_->Total()) dropEnded_ = true;
  return true;
}

void Playlist::ContinueDrops() {
  // Nothing moves on while the message is up: after it the window closes.
  if (messageUp_) return;
  while (IsOpen()) {
    if (!probing_) {
      if (pendingDrops_.empty()) break;
      std::vector<std::string> paths = std::move(pendingDrops_.front());
      pendingDrops_.pop_front();
      const HWND window = hwnd();
      dropEnded_ = false;
      probing_ = std::make_unique<DropProbing>(std::move(paths), kProbeWorkers, MtaProbers(makeProbe_),
                                               [window] { PostMessageW(window, kDropMessage, 0, 0); });
    }
    if (!dropEnded_ && !ListDropOutcomes()) return;
    // The next drop starts once every worker of this one has ended, so no
    // more than a few probes ever run at once.
    if (!dropEnded_ || !probing_->WorkersDone()) break;
    probing_.reset();
  }
  ShowProgress();
}

void Playlist::RunMenu(UINT id) {
  switch (id) {
    case mnuContinuePlay:
      CheckMenuItem(PlayListMenu, mnuContinuePlay, MF_BYCOMMAND | (ContinuousPlay() ? UINT{MF_UNCHECKED} : UINT{MF_CHECKED}));
      break;
    case mnuPlay: if (host_.play) host_.play(); break;
    case mnuStop: if (host_.stop) host_.stop(); break;
    case mnuPause: if (host_.pause) host_.pause(); break;
    case mnuClearList:
      Clear();
      changed_ = true;
      break;
    case mnuDelete: {
      const int i = Selected();
      if (i < 0) break;
      changed_ = true;
      entries_.erase(entries_.begin() + i);
      skipped_.erase(skipped_.begin() + i);
      SendMessageW(MusicList, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
      break;
    }
    default: break;
  }
}

void Playlist::ShowMenu() {
  POINT at;
  GetCursorPos(&at);
  const UINT id = services_.windows.TrackPopup(PlayListMenu, hwnd(), at);
  if (id && IsOpen()) RunMenu(id);
}

void Playlist::MusicList_DblClick() {
  const int i = Selected();
  if (i < 0) return;
  if (host_.playEntry) host_.playEntry(i);
}

LRESULT CALLBACK Playlist::ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<Playlist*>(data);
  if (msg == WM_RBUTTONDOWN) {
    self->ShowMenu();
    return 0;
  }
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &Playlist::ListProc, 1);
  return DefSubclassProc(hwnd, msg, wp, lp);
}

void Playlist::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd(), &client);
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(dc, &client, blue);
  DeleteObject(blue);
  const RECT t = TitleRect();
  DrawBitmap(dc, title_, t.left, t.top, t.right - t.left, t.bottom - t.top);
  RECT e = ExitRect();
  HGDIOBJ oldFont = SelectObject(dc, exitFont_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, L"Exit", 4, &e, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (!progress_.empty()) {
    RECT p = ProgressRect();
    DrawTextW(dc, progress_.c_str(), static_cast<int>(progress_.size()), &p,
              DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
}

LRESULT Playlist::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CTLCOLORLISTBOX:
      SetTextColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 255));
      SetBkColor(reinterpret_cast<HDC>(wp), RGB(0, 0, 0));
      return reinterpret_cast<LRESULT>(black_);
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (m->CtlType != ODT_LISTBOX) break;
      m->itemHeight = static_cast<UINT>(ItemHeight());
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (d->CtlType != ODT_LISTBOX || d->hwndItem != MusicList) break;
      DrawEntry(*d);
      return TRUE;
    }
    case WM_RBUTTONDOWN: {
      const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const RECT t = TitleRect(), e = ExitRect();
      if (PtInRect(&t, p) && !PtInRect(&e, p)) ShowMenu();
      return 0;
    }
    case WM_LBUTTONDOWN: {
      const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const RECT t = TitleRect(), e = ExitRect();
      exitArmed_ = PtInRect(&e, p) != 0;
      titleArmed_ = !exitArmed_ && PtInRect(&t, p);
      if (exitArmed_) SetCapture(hwnd());
      return 0;
    }
    case WM_LBUTTONUP: {
      const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const RECT e = ExitRect();
      const bool click = exitArmed_ && PtInRect(&e, p);
      exitArmed_ = titleArmed_ = false;
      if (GetCapture() == hwnd()) ReleaseCapture();
      if (click) ExitB_Click();
      return 0;
    }
    case WM_MOUSEMOVE: {
      const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const RECT t = TitleRect(), e = ExitRect();
      // The title strip serves as the caption: a left drag that began on it
      // moves the window. A press elsewhere keeps the pointer to itself.
      if (!(wp & MK_LBUTTON)) titleArmed_ = false;
      if ((wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == MK_LBUTTON && titleArmed_ && PtInRect(&t, p) &&
          !PtInRect(&e, p)) {
        titleArmed_ = false;  // the move loop takes the button-up
        services_.windows.StartMoveLoop(hwnd());
      }
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT && (reinterpret_cast<HWND>(wp) == hwnd() || reinterpret_cast<HWND>(wp) == MusicList)) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd(), &p);
        const RECT e = ExitRect();
        const bool overExit = reinterpret_cast<HWND>(wp) == hwnd() && PtInRect(&e, p);
        // While a drop is probed: the arrow with the hourglass, the window still works.
        const wchar_t* shape = progress_.empty() ? IDC_ARROW : IDC_APPSTARTING;
        SetCursor(overExit ? CursorOf(ProgramCursor::Hand) : LoadCursorW(nullptr, shape));
        return TRUE;
      }
      break;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lp) == MusicList && HIWORD(wp) == LBN_DBLCLK) MusicList_DblClick();
      else if (lp == 0) RunMenu(LOWORD(wp));
      return 0;
    case kDropMessage:
      ContinueDrops();
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_CLOSE:
      // A drop being probed stops first: what is written is what the list
      // shows, and nothing comes in while a message about the file is up.
      pendingDrops_.clear();
      probing_.reset();
      // Whoever closes the window, the list is written first.
      if (host_.savePlaylist) host_.savePlaylist();
      DestroyWindow(hwnd());
      return 0;
    case WM_ENDSESSION:
      if (wp && host_.savePlaylist) host_.savePlaylist();
      return 0;
    case WM_DESTROY:
      dropTarget_.Revoke();
      if (tooltip_) DestroyWindow(tooltip_);
      tooltip_ = nullptr;
      MusicList = nullptr;
      entries_.clear();  // closing discards the lists
      skipped_.clear();
      changed_ = false;
      pendingDrops_.clear();
      // Stops the probing; waits only for the files being probed.
      probing_.reset();
      dropEnded_ = false;
      progress_.clear();
      return 0;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace velmora
