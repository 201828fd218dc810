#include "settings/frm_version_win.h"

#include <oleacc.h>

#include "common/twips.h"
#include "platform/font_win.h"
#include "platform/wide_win.h"
#include "resource.h"
#include "settings/version.h"

#include <array>
#include <span>
#include <utility>

namespace velmora {

namespace {
constexpr const wchar_t* kClassName = L"VelmoraVersion";
constexpr const wchar_t* kNotice = L"Copyright (C) 2026 Velmora";

struct LabelRow {
  int left, top, width, height;  // twips
  bool title;
};
constexpr LabelRow kLabel1{840, 120, 1695, 375, true};
constexpr LabelRow kLabel2{840, 480, 735, 255, false};
constexpr LabelRow kVLabel{1680, 480, 1215, 255, false};
constexpr LabelRow kCopyRightL{840, 720, 2655, 255, false};

RECT PixelsOf(const LabelRow& row, int dpi) {
  return RECT{TwipsToPixels(row.left, dpi), TwipsToPixels(row.top, dpi), TwipsToPixels(row.left + row.width, dpi),
              TwipsToPixels(row.top + row.height, dpi)};
}

// The version as the module's version resource carries it; empty without one.
std::wstring VersionOfModule(HMODULE module) {
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
  HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  const auto version =
      ParseVersionResource(std::span(static_cast<const std::byte*>(data), SizeofResource(module, info)));
  return version ? Wide(VersionText(*version)) : std::wstring();
}

}  // namespace

FrmVersion::~FrmVersion() {
  if (IsOpen()) DestroyWindow(hwnd());
  DestroyOwner();
  FreeOpening();
}

// Once the dialog is gone: destroying its owner first would take it along.
void FrmVersion::OnDestroyed() { DestroyOwner(); }

void FrmVersion::DestroyOwner() {
  if (owner_) DestroyWindow(owner_);
  owner_ = nullptr;
}

void FrmVersion::FreeOpening() {
  // The fonts and the icon live as long as one opening: every opening makes its own.
  if (titleFont_) DeleteObject(titleFont_);
  if (textFont_) DeleteObject(textFont_);
  if (icon_) DestroyIcon(icon_);
  titleFont_ = textFont_ = nullptr;
  icon_ = nullptr;
}

bool FrmVersion::Open(HWND bar, int dpi) {
  if (IsOpen()) return true;
  bar_.Hold(bar);
  dpi_ = dpi > 0 ? dpi : 96;
  // An owned window has no taskbar button; a tool window would, but its
  // small caption shrinks the close box, the dialog's only control.
  owner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_DLGMODALFRAME;
  if (!CreateCentredWindowOf(kClassName, exStyle, style, TwipsToPixels(3525, dpi_), TwipsToPixels(960, dpi_), dpi_,
                             owner_)) {
    DestroyOwner();
    bar_.Release();
    return false;
  }
  SetWindowTextW(hwnd(), L"  Velmora のバージョン情報");
  // Load event: the version label.
  vlabel_ = VersionOfModule(versionOf_ ? versionOf_ : GetModuleHandleW(nullptr));
  FreeOpening();
  titleFont_ = CreatePointFont(1425, dpi_, FW_BOLD, VARIABLE_PITCH | FF_ROMAN, L"Times New Roman", DEFAULT_CHARSET);
  textFont_ = CreatePointFont(900, dpi_, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"MS UI Gothic");
  // The icon box is 32 x 32 pixels at 96 DPI, the same size in inches at any other.
  const int side = MulDiv(32, dpi_, 96);
  if (icon_) DestroyIcon(icon_);
  icon_ = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_VELMORA), IMAGE_ICON, side, side, 0));
  access_ = std::make_unique<AccessibleWindow>([this] { return AccessRows(); }, nullptr);
  access_->SetRole(ROLE_SYSTEM_DIALOG);
  ShowWindow(hwnd(), SW_SHOWNORMAL);  // activated, it holds the focus itself
  return true;
}

namespace {
// Label1, Label2, VLabel, CopyRightL: where each stands and what it says.
std::array<std::pair<const LabelRow*, std::wstring>, 4> Labels(const std::wstring& vlabel) {
  return {{{&kLabel1, L"VELMORA"}, {&kLabel2, L"Version"}, {&kVLabel, vlabel}, {&kCopyRightL, kNotice}}};
}
}  // namespace

std::vector<AccessRow> FrmVersion::AccessRows() const {
  std::vector<AccessRow> rows;
  RECT client{};
  GetClientRect(hwnd(), &client);
  for (const auto& [row, text] : Labels(vlabel_)) {
    // The notice line's box runs a pixel past the client area: a reader
    // is told the part that shows.
    RECT rc{};
    const RECT box = PixelsOf(*row, dpi_);
    IntersectRect(&rc, &box, &client);
    AccessRow r;
    r.rect = {rc.left, rc.top, rc.right, rc.bottom};
    r.name = Utf8(text);
    r.role = AccessRole::StaticText;
    rows.push_back(std::move(r));
  }
  return rows;
}

void FrmVersion::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  if (icon_) DrawIconEx(dc, TwipsToPixels(120, dpi_), TwipsToPixels(120, dpi_), icon_, 0, 0, 0, nullptr, DI_NORMAL);
  SetBkMode(dc, TRANSPARENT);
  // The menu colour's own text colour (black in the usual scheme), so a
  // high-contrast scheme keeps the texts readable.
  SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
  for (const auto& [row, text] : Labels(vlabel_)) {
    RECT rc = PixelsOf(*row, dpi_);
    HGDIOBJ old = SelectObject(dc, row->title ? titleFont_ : textFont_);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
  }
}

LRESULT FrmVersion::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (LRESULT result = 0; access_ && access_->OnMessage(hwnd(), msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_CLOSE:  // every close asks first: the close box, Alt+F4, the system menu
      bar_.ReleaseAndClose(hwnd());
      return 0;
    case WM_SETFOCUS:
      // The dialog's one place for the keyboard: a reader coming to it says
      // its title and reads its texts. Wine tells no reader of a top-level
      // window that takes the focus as it opens: the dialog does.
      NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd(), OBJID_CLIENT, CHILDID_SELF);
      return 0;
    case WM_DESTROY:
      bar_.Release();
      FreeOpening();
      return 0;

    default:
      return Window::OnMessage(msg, wp, lp);
  }
}

}  // namespace velmora
