#include "clip/cbc_setting_win.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "common/file_messages_win.h"
#include "common/twips.h"
#include "platform/font_win.h"
#include "platform/wide_win.h"
#include "platform/window_kit_win.h"

namespace velmora {

namespace {
constexpr const wchar_t* kClassName = L"VelmoraCBCsetting";
constexpr int kClientW = 4665, kClientH = 3780;  // twips
constexpr const char* kWhat = "クリップボードコピーの文字列";
enum class Kind { Label, TextBox, Button };
}  // namespace

struct CBCsetting::ControlRow {
  const char* name;
  Kind kind;
  int left, top, width, height;  // twips
  const wchar_t* text;           // labels and buttons
  int tabIndex;                  // labels take no focus
  HWND CBCsetting::*member;      // nullptr for the labels, which are painted
};

// Front to back, as the form lays them out.
const CBCsetting::ControlRow CBCsetting::kLayout[12] = {
    {"Label2", Kind::Label, 240, 120, 2175, 255, L"メールアドレス", 6, nullptr},
    {"MailAddress1", Kind::TextBox, 120, 360, 4455, 270, nullptr, 4, &CBCsetting::MailAddress1},
    {"MailAddress2", Kind::TextBox, 120, 720, 4455, 270, nullptr, 5, &CBCsetting::MailAddress2},
    {"Label1", Kind::Label, 240, 1080, 2175, 255, L"ホームページアドレス", 3, nullptr},
    {"HomePageAddress", Kind::TextBox, 120, 1320, 4455, 270, nullptr, 2, &CBCsetting::HomePageAddress},
    {"Label3", Kind::Label, 240, 1680, 2175, 255, L"その他", 11, nullptr},
    {"OtherTXT1", Kind::TextBox, 120, 1920, 4455, 270, nullptr, 7, &CBCsetting::OtherTXT1},
    {"OtherTXT2", Kind::TextBox, 120, 2280, 4455, 270, nullptr, 8, &CBCsetting::OtherTXT2},
    {"OtherTXT3", Kind::TextBox, 120, 2640, 4455, 270, nullptr, 9, &CBCsetting::OtherTXT3},
    {"OtherTXT4", Kind::TextBox, 120, 3000, 4455, 270, nullptr, 10, &CBCsetting::OtherTXT4},
    {"OKB", Kind::Button, 480, 3360, 1455, 375, L"OK", 0, &CBCsetting::OKB},
    {"CancelB", Kind::Button, 2640, 3360, 1335, 375, L"Cancel", 1, &CBCsetting::CancelB},
};

CBCsetting::CBCsetting(Services& services, const LineFiles& files, std::function<void()> reloadClipMenu)
    : services_(services), files_(files), reloadClipMenu_(std::move(reloadClipMenu)) {}

CBCsetting::~CBCsetting() {
  if (IsOpen()) DestroyWindow(hwnd());
  FreeFonts();
}

// The fonts live as long as one opening, made at its DPI; the controls are gone by now.
void CBCsetting::OnDestroyed() { FreeFonts(); }

void CBCsetting::FreeFonts() {
  if (labelFont_) DeleteObject(labelFont_);
  if (controlFont_) DeleteObject(controlFont_);
  labelFont_ = controlFont_ = nullptr;
}

bool CBCsetting::Open(HWND bar, int dpi) {
  if (IsOpen()) return true;
  // Boxes filled from a file that could not be read would be saved over it.
  const LinesRead read = files_.Load(kClipCopyFile);
  if (read.unreadable()) {
    TellReadFailure(services_.feedback, bar, kWhat, read);
    return false;
  }
  dpi_ = dpi > 0 ? dpi : 96;
  // Fixed single border, a close box and the window icon, nothing else.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = 0;
  if (!CreateCentredWindowOf(kClassName, exStyle, style, TwipsToPixels(kClientW, dpi_), TwipsToPixels(kClientH, dpi_),
                             dpi_, nullptr))
    return false;
  SetWindowTextW(hwnd(), L"CBC設定");
  CreateControls();
  focus_.Set(OKB);
  ShowWindow(hwnd(), SW_SHOWNORMAL);
  LoadClipEditor(read.value());
  bar_.Hold(bar);
  SetFocus(OKB);
  return true;
}

void CBCsetting::CreateControls() {
  FreeFonts();
  labelFont_ = CreatePointFont(900, dpi_, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
  // The boxes and buttons take the system's dialog text font.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi_)))
    controlFont_ = CreateFontIndirectW(&metrics.lfMessageFont);
  HINSTANCE inst = GetModuleHandleW(nullptr);
  std::vector<std::pair<int, HWND>> order;
  size_t entry = 0;
  const wchar_t* label = L"";  // the last label above, front to back
  for (const ControlRow& row : kLayout) {
    if (row.kind == Kind::Label) {
      label = row.text;
      continue;
    }
    const int x = TwipsToPixels(row.left, dpi_), y = TwipsToPixels(row.top, dpi_);
    const int w = TwipsToPixels(row.left + row.width, dpi_) - x, h = TwipsToPixels(row.top + row.height, dpi_) - y;
    HWND control =
        row.kind == Kind::TextBox
            ? CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                              x, y, w, h, hwnd(), nullptr, inst, nullptr)
            // Plain push buttons: neither is the default, so Enter presses neither.
            : CreateWindowExW(0, L"BUTTON", row.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, y, w,
                              h, hwnd(), nullptr, inst, nullptr);
    this->*row.member = control;
    if (!control) continue;
    if (controlFont_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont_), FALSE);
    if (row.kind == Kind::TextBox) {
      SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // no limit of its own
      auto& access = boxAccess_[entry++];
      access = std::make_unique<AccessibleWindow>([] { return std::vector<AccessRow>{}; }, nullptr);
      access->SetName([name = Utf8(label)] { return name; });
    }
    SetWindowSubclass(control, &CBCsetting::ControlProc, 1, reinterpret_cast<DWORD_PTR>(this));
    order.emplace_back(row.tabIndex, control);
  }
  // By index alone: equal indexes keep the table's order, never the handles'.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  tabOrder_.fill(nullptr);
  for (size_t i = 0; i < order.size() && i < tabOrder_.size(); ++i) tabOrder_[i] = order[i].second;
}

std::vector<std::pair<int, std::string>> CBCsetting::TabIndexes() {
  std::vector<std::pair<int, std::string>> indexes;
  for (const ControlRow& row : kLayout) {
    if (row.kind != Kind::Label) indexes.emplace_back(row.tabIndex, row.name);
  }
  return indexes;
}

void CBCsetting::LoadClipEditor(const std::optional<std::vector<std::string>>& lines) {
  // A missing or short file leaves the boxes it cannot fill empty.
  const ClipTexts texts = ClipEditorTexts(lines);
  for (size_t i = 0; i < kClipEntryCount; ++i) SetWindowTextW(Box(i), Wide(texts[i]).c_str());
}

ClipTexts CBCsetting::Texts() const {
  ClipTexts texts;
  for (size_t i = 0; i < kClipEntryCount; ++i) texts[i] = WindowTextUtf8(Box(i));
  return texts;
}

void CBCsetting::OKB_Click() {
  const FileWrite written = files_.Write(kClipCopyFile, ClipFileLines(Texts()));
  if (!written) {
    // The old file stays whole, and so do the typed texts: the window stays
    // open (and the bar disabled) for another try or a Cancel.
    TellSaveFailure(services_.feedback, hwnd(), kWhat, files_.PathOf(kClipCopyFile), written);
    return;
  }
  if (reloadClipMenu_) reloadClipMenu_();
  bar_.ReleaseAndClose(hwnd());
}

void CBCsetting::CancelB_Click() { bar_.ReleaseAndClose(hwnd()); }

void CBCsetting::MoveFocus(HWND from, bool back) {
  const auto end = std::find(tabOrder_.begin(), tabOrder_.end(), nullptr);
  const auto n = end - tabOrder_.begin();
  if (n == 0) return;
  auto at = std::find(tabOrder_.begin(), end, from) - tabOrder_.begin();
  if (at == n) at = 0;
  SetFocus(tabOrder_[static_cast<size_t>((at + (back ? n - 1 : 1)) % n)]);
}

// Without a dialog manager the controls would take Tab, Enter and Escape
// themselves: Tab walks the tab order here, Enter and Escape do nothing.
LRESULT CALLBACK CBCsetting::ControlProc(HWND control, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<CBCsetting*>(data);
  for (size_t i = 0; i < kClipEntryCount; ++i) {
    LRESULT result = 0;
    if (control == self->Box(i) && self->boxAccess_[i] && self->boxAccess_[i]->OnMessage(control, msg, wp, lp, result))
      return result;
  }
  switch (msg) {
    case WM_KEYDOWN:
      if (wp == VK_TAB) {
        self->MoveFocus(control, GetKeyState(VK_SHIFT) < 0);
        return 0;
      }
      if (wp == VK_RETURN || wp == VK_ESCAPE) return 0;
      break;
    case WM_CHAR:
      if (wp == L'\t' || wp == L'\r' || wp == L'\n' || wp == 0x1B) return 0;
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(control, &CBCsetting::ControlProc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(control, msg, wp, lp);
}

void CBCsetting::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ old = SelectObject(dc, labelFont_);
  for (const ControlRow& row : kLayout) {
    if (row.kind != Kind::Label) continue;
    RECT rc{TwipsToPixels(row.left, dpi_), TwipsToPixels(row.top, dpi_), TwipsToPixels(row.left + row.width, dpi_),
            TwipsToPixels(row.top + row.height, dpi_)};
    DrawTextW(dc, row.text, -1, &rc, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  }
  SelectObject(dc, old);
}

LRESULT CBCsetting::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED) {
        const HWND from = reinterpret_cast<HWND>(lp);
        if (from && from == OKB) OKB_Click();
        else if (from && from == CancelB) CancelB_Click();
        return 0;
      }
      break;
    case WM_ACTIVATE:
      focus_.OnActivate(hwnd(), wp);
      return 0;
    case WM_CLOSE:  // every close asks first: the close box, Alt+F4, the system menu
      bar_.ReleaseAndClose(hwnd());
      return 0;
    case WM_DESTROY:
      bar_.Release();
      // Before the boxes go: a reader that still holds one is told it is gone.
      for (auto& access : boxAccess_)
        if (access) access->Disconnect();
      for (HWND* box : boxes_) *box = nullptr;
      OKB = CancelB = nullptr;
      focus_.Set(nullptr);
      tabOrder_.fill(nullptr);
      return 0;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace velmora
