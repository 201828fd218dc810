/*
 * Runs the playlist window from creation to destruction: an owner-drawn list box, its popup menu
 * and the messages that tie them to dropped files and the host's callbacks. The list box stores no
 * text, so entries_ and skipped_ hold the data, index for index with its rows, and an edit has to
 * reach all three. Dropped files go to drops_, whose wake message brings the work back to
 * OnMessage on the window's thread. Closing saves through the host before destruction empties the
 * lists.
 */
#include "music/playlist_win.h"

#include <commctrl.h>

#include "common/twips.h"
#include "music/playlist_layout.h"
#include "music/probe_worker_win.h"
#include "music/redraw_hold_win.h"
#include "platform/window_kit_win.h"
#include "resource.h"

namespace velmora {

namespace {
constexpr const wchar_t* kClassName = L"VelmoraPlaylist";

struct MenuRow {
  UINT id;
  const wchar_t* caption;  // nullptr: separator
};
constexpr MenuRow kPlayListMenu[] = {
    {Playlist::mnuContinuePlay, L"連続再生"},
    {0, nullptr},
    {Playlist::mnuPlay, L"演奏(&P)"},
    {Playlist::mnuStop, L"停止(&S)"},
    {Playlist::mnuPause, L"一時停止(&P)"},
    {0, nullptr},
    {Playlist::mnuClearList, L"項目を全てクリア(&C)"},
    {Playlist::mnuDelete, L"選択項目を削除(&D)"},
};
}  // namespace

// drops_ is built from the member makeProbe_, because the parameter has already been moved from;
// makeProbe_ must stay declared ahead of drops_, since members initialise in declaration order.
Playlist::Playlist(Services& services, ProbeFactory makeProbe, PlaylistHost host)
    : services_(services),
      makeProbe_(std::move(makeProbe)),
      host_(std::move(host)),
      listReader_("BGM PLAYLIST", "ドラッグ＆ドロップでリストに追加  ダブルクリックで再生",
                  [this](int index) { return ShownTitle(index); }),
      dropTarget_([this](const std::vector<std::string>& paths) { AddDroppedFiles(paths); }),
      drops_(DropHost(), kProbeWorkers, MtaProbers(makeProbe_)) {}

// Close sends WM_CLOSE and so returns with the window destroyed; only then are the menu, fonts,
// brush and bitmap freed. They outlive a single window, which is why WM_DESTROY leaves them alone.
Playlist::~Playlist() {
  if (IsOpen()) Close();
  drops_.Cancel();
  if (PlayListMenu) DestroyMenu(PlayListMenu);
  if (listFont_) DeleteObject(listFont_);
  if (exitFont_) DeleteObject(exitFont_);
  if (black_) DeleteObject(black_);
  if (title_) DeleteObject(title_);
}

bool Playlist::Open() {
  if (IsOpen()) return true;
  dpi_ = static_cast<int>(GetDpiForSystem());
  const DWORD style = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_TOOLWINDOW;
  if (!CreateCentredWindowOf(kClassName, exStyle, style, TwipsToPixels(playlist_layout::kClientWidth, dpi_),
                             TwipsToPixels(playlist_layout::kClientHeight, dpi_), dpi_, nullptr))
    return false;
  // DropHost's wake callback posts to this handle, so it is set before the list can accept a drop.
  dropWindow_ = hwnd();

  HINSTANCE inst = GetModuleHandleW(nullptr);
  if (!PlayListMenu) {
    PlayListMenu = CreatePopupMenu();
    for (const MenuRow& row : kPlayListMenu)
      AppendMenuW(PlayListMenu, row.caption ? MF_STRING : MF_SEPARATOR, row.id, row.caption);
  }
  // The menu survives a close, so without this a reopened window would keep the previous choice;
  // each new window starts with continuous play on.
  CheckMenuItem(PlayListMenu, mnuContinuePlay, MF_BYCOMMAND | MF_CHECKED);
  CreateFonts();
  if (!black_) black_ = CreateSolidBrush(RGB(0, 0, 0));
  if (!title_)
    title_ = static_cast<HBITMAP>(LoadImageW(inst, MAKEINTRESOURCEW(IDB_PLAYLIST_TITLE), IMAGE_BITMAP, 0, 0, 0));

  const RECT lr = ListRect();
  // LBS_NODATA makes the box keep no item data, which is why it must be owner-drawn and why titles
  // have to come from entries_.
  MusicList = CreateWindowExW(0, L"LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_NODATA |
                                  LBS_OWNERDRAWFIXED,
                              lr.left, lr.top, lr.right - lr.left, lr.bottom - lr.top, hwnd(),
                              reinterpret_cast<HMENU>(1), inst, nullptr);
  SendMessageW(MusicList, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_), FALSE);
  SetWindowSubclass(MusicList, &Playlist::ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
  dropTarget_.Register(MusicList);
  listReader_.Attach(MusicList);

  tooltip_ = CreateToolTip();
  AddControlTool(tooltip_, hwnd(), MusicList, L"ドラッグ＆ドロップでリストに追加  ダブルクリックで再生");
  ShowWindow(hwnd(), SW_SHOWNORMAL);
  FocusList();
  return true;
}

void Playlist::Close() {
  if (IsOpen()) SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

// Hides the window without closing it: after the save it moves above the screen, at 96 dpi to
// about -667 pixels (10000 / 1440 * 96). The entries and any running probe stay as they are.
void Playlist::ExitB_Click() {
  if (host_.savePlaylist) host_.savePlaylist();
  RECT r;
  GetWindowRect(hwnd(), &r);
  SetWindowPos(hwnd(), nullptr, r.left, TwipsToPixels(-10000, dpi_), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Leaves changed_ alone, so a caller acting for the user has to set it, as mnuClearList does.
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

// Replaces the whole list without marking it changed, unlike Append. Both vectors are filled
// before LB_SETCOUNT, so the new rows never exist without their entries.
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

std::string Playlist::ShownTitle(int index) const {
  if (index < 0 || index >= Count()) return {};
  const std::string& title = entries_[static_cast<size_t>(index)].title;
  return skipped_[static_cast<size_t>(index)] ? SkippedTitle(title) : title;
}

// LB_GETCURSEL gives LB_ERR, which is -1, when no row is selected, so callers test for a negative
// index.
int Playlist::Selected() const { return static_cast<int>(SendMessageW(MusicList, LB_GETCURSEL, 0, 0)); }
void Playlist::Select(int index) { SendMessageW(MusicList, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

// The menu's check mark itself stores the setting, so this needs the menu that Open creates.
bool Playlist::ContinuousPlay() const {
  return (GetMenuState(PlayListMenu, mnuContinuePlay, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void Playlist::RunMenu(UINT id) {
  switch (id) {
    case mnuContinuePlay:
      CheckMenuItem(PlayListMenu, mnuContinuePlay,
                    MF_BYCOMMAND | (ContinuousPlay() ? UINT{MF_UNCHECKED} : UINT{MF_CHECKED}));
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
      // Both vectors lose the same index as the box: deleting row 1 of 3 moves entry 2 to index 1
      // in all of them.
      entries_.erase(entries_.begin() + i);
      skipped_.erase(skipped_.begin() + i);
      SendMessageW(MusicList, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
      break;
    }
    default: break;
  }
}

LRESULT Playlist::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (OnListDrawing(msg, wp, lp, result) || OnPointer(msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lp) == MusicList && HIWORD(wp) == LBN_DBLCLK) MusicList_DblClick();
      else if (lp == 0) RunMenu(LOWORD(wp));
      return 0;
    case kDropMessage:
      drops_.Continue();
      ShowProgress();
      return 0;
    case kDroppedMessage:
      // The user who dropped goes on with the keys, in the list.
      if (host_.mayComeForward && !host_.mayComeForward()) return 0;
      SetForegroundWindow(hwnd());
      FocusList();
      return 0;
    case WM_ACTIVATE:
      // The window itself takes no keys: the list keeps the focus.
      if (LOWORD(wp) != WA_INACTIVE) FocusList();
      return 0;
    case WM_SETFOCUS:
      FocusList();
      return 0;
    case WM_CONTEXTMENU:
      if (lp == -1) ShowMenuFromKeyboard();
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_CLOSE:
      // A drop being probed stops first: what is written is what the list
      // shows, and nothing comes in while a message about the file is up.
      drops_.Cancel();
      // Whoever closes the window, the list is written first.
      if (host_.savePlaylist) host_.savePlaylist();
      // Sends WM_DESTROY before it returns, which empties entries_; a save after this would find
      // no list.
      DestroyWindow(hwnd());
      return 0;
    case WM_ENDSESSION:
      // wp is nonzero only when the session really ends; the process may then be ended without a
      // WM_CLOSE, so the list is saved here.
      if (wp && host_.savePlaylist) host_.savePlaylist();
      return 0;
    case WM_DESTROY:
      // Child windows still exist during the parent's WM_DESTROY, so the drop target is revoked
      // while MusicList is a live window.
      dropTarget_.Revoke();
      if (tooltip_) DestroyWindow(tooltip_);
      tooltip_ = nullptr;
      MusicList = nullptr;
      entries_.clear();  // closing discards the lists
      skipped_.clear();
      changed_ = false;
      // Stops the probing; waits only for the files being probed.
      drops_.Cancel();
      dropWindow_ = nullptr;
      progress_.clear();
      return 0;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace velmora
