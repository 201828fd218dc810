#include "settings/setting_win.h"

#include "common/file_messages_win.h"
#include "common/password_record.h"
#include "common/settings_file.h"
#include "common/twips.h"
#include "platform/font_win.h"
#include "platform/secret_edit_win.h"
#include "platform/wide_win.h"
#include "platform/window_kit_win.h"
#include "resource.h"

namespace velmora {

namespace {

constexpr const wchar_t* kClassName = L"VelmoraSetting";
constexpr const wchar_t* kTitle = L"Velmora";
constexpr const char* kWhat = "設定";
constexpr int kClientWidth = 4575, kClientHeight = 3480;  // twips
// Control identifiers start above IDOK and IDCANCEL, which the dialog keys
// send for Enter and Esc: neither button is the default or the cancel one.
constexpr int kFirstId = 100;

// These values index both kFonts and fonts_, so a new font needs a row at the same position and a
// larger fonts_ array.
enum FontId { kDialogFont, kLabelFont, kBoxFont };
struct FontRow {
  const wchar_t* face;
  int hundredthsOfPoint;
  BYTE pitch;
};
constexpr FontRow kFonts[] = {
    {L"ＭＳ ゴシック", 900, FIXED_PITCH | FF_MODERN},
    {L"ＭＳ ゴシック", 975, FIXED_PITCH | FF_MODERN},
    {L"ＭＳ Ｐゴシック", 900, VARIABLE_PITCH | FF_SWISS},
};

struct ControlRow {
  SettingControl id;
  const wchar_t* cls;
  const wchar_t* caption;
  DWORD style;
  int left, top, width, height;  // twips; inside a frame, from its corner
  SettingControl frame;                      // Count: on the dialog itself
  FontId font;
};
// Rows stand in the order of SettingControl, because RowOf uses the enum value as the index. The
// check boxes are BS_3STATE, not the automatic kind, so they change only when OnCommand sets them.
constexpr ControlRow kControls[] = {
    {SettingControl::Frame1, L"BUTTON", L"ZariVevoの設定", BS_GROUPBOX, 120, 120, 4335, 975, SettingControl::Count, kDialogFont},
    {SettingControl::Label1, L"STATIC", L"Password:", SS_LEFT | SS_NOPREFIX, 120, 240, 975, 255, SettingControl::Frame1, kLabelFont},
    {SettingControl::ELpassTXT, L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, 1200, 240, 3015, 270, SettingControl::Frame1,
     kBoxFont},
    {SettingControl::Label2, L"STATIC", L"Message:", SS_LEFT | SS_NOPREFIX, 120, 600, 975, 255, SettingControl::Frame1, kLabelFont},
    {SettingControl::ELmessageTXT, L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 1200, 600, 3015, 270, SettingControl::Frame1, kBoxFont},
    {SettingControl::Frame2, L"BUTTON", L"起動時の設定", BS_GROUPBOX, 120, 1200, 4335, 1695, SettingControl::Count, kDialogFont},
    {SettingControl::ClearRubbishBinC, L"BUTTON", L"起動時にごみ箱を空にする", WS_TABSTOP | BS_3STATE, 120, 240, 2895, 255, SettingControl::Frame2,
     kDialogFont},
    {SettingControl::ClearRecentC, L"BUTTON", L"起動時に最近使ったファイルを削除", WS_TABSTOP | BS_3STATE, 120, 600, 3615, 300,
     SettingControl::Frame2, kDialogFont},
    {SettingControl::ClearBgmListC, L"BUTTON", L"起動時にBGMプレイリストを全てクリア", WS_TABSTOP | BS_3STATE, 120, 960, 3615, 255,
     SettingControl::Frame2, kDialogFont},
    {SettingControl::OKB, L"BUTTON", L"OK", WS_TABSTOP | BS_PUSHBUTTON, 120, 3000, 2055, 375, SettingControl::Count, kBoxFont},
    {SettingControl::CancelB, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 2160, 3000, 2295, 375, SettingControl::Count, kBoxFont},
    {SettingControl::StartUpB, L"BUTTON", L"スタートアップに登録", WS_TABSTOP | BS_PUSHBUTTON, 360, 1320, 2295, 255, SettingControl::Frame2,
     kDialogFont},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kControls) == static_cast<size_t>(SettingControl::Count));

// The position here is the index into the switches of SettingsValues, in Fill and in SaveSettings
// alike: reordering would swap the meaning of the saved values.
constexpr SettingControl kSwitches[] = {SettingControl::ClearRubbishBinC, SettingControl::ClearRecentC, SettingControl::ClearBgmListC};
constexpr int kPasswordLimit = 20, kMessageLimit = 25;

const ControlRow& RowOf(SettingControl id) { return kControls[static_cast<size_t>(id)]; }

}  // namespace

Setting::~Setting() { FreeFonts(); }

bool Setting::Open() {
  if (IsOpen()) {
    // Only to the front: what was typed stays, the file is not read again.
    SetForegroundWindow(hwnd());
    BringWindowToTop(hwnd());
    return true;
  }
  // A dialog filled from a file that could not be read would save its
  // defaults over the password and the message.
  LinesRead read = env_.files.Load(kSettingsFile);
  if (read.unreadable()) {
    // No owner window is passed, since the dialog does not exist yet.
    TellReadFailure(env_.services.feedback, nullptr, kWhat, read);
    return false;
  }
  dpi_ = env_.dpi ? env_.dpi : static_cast<int>(GetDpiForSystem());
  // A fixed single border with a caption and a close box, as the clip editor has.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_CONTROLPARENT;
  // dpi_ has to be set by now, as it scales the size: at 96 DPI a pixel is 15 twips, so 4575 x
  // 3480 twips become a client area of 305 x 232 pixels.
  if (!CreateCentredWindowOf(kClassName, exStyle, style, TwipsToPixels(kClientWidth, dpi_),
                             TwipsToPixels(kClientHeight, dpi_), dpi_, nullptr))
    return false;
  SetWindowTextW(hwnd(), L"各種設定");
  HINSTANCE inst = GetModuleHandleW(nullptr);
  // LR_SHARED leaves both icons to the system, so nothing here destroys them.
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadImageW(inst, MAKEINTRESOURCEW(IDI_VELMORA), IMAGE_ICON, 32, 32,
                                                   LR_SHARED)));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(LoadImageW(inst, MAKEINTRESOURCEW(IDI_VELMORA), IMAGE_ICON, 16, 16,
                                                   LR_SHARED)));
  UseDialogKeys();
  CreateFonts();
  CreateControls();
  // Filled before it is shown, so the dialog never appears with empty boxes first.
  Fill(read);
  ShowWindow(hwnd(), SW_SHOWNORMAL);
  SetForegroundWindow(hwnd());
  focus_.Set(ControlOf(SettingControl::ELpassTXT));
  SetFocus(ControlOf(SettingControl::ELpassTXT));
  return true;
}

// Frees the earlier set first, so a further call does not leak it.
void Setting::CreateFonts() {
  FreeFonts();
  for (size_t i = 0; i < std::size(kFonts); ++i)
    fonts_[i] = CreatePointFont(kFonts[i].hundredthsOfPoint, dpi_, FW_NORMAL, kFonts[i].pitch, kFonts[i].face);
}

// Clearing each handle makes repeated calls harmless: CreateFonts, OnDestroyed and the destructor
// all come here.
void Setting::FreeFonts() {
  for (HFONT& f : fonts_) {
    if (f) DeleteObject(f);
    f = nullptr;
  }
}

void Setting::CreateControls() {
  HINSTANCE inst = GetModuleHandleW(nullptr);
  for (const ControlRow& row : kControls) {
    int left = row.left, top = row.top;
    if (row.frame != SettingControl::Count) {
      left += RowOf(row.frame).left;
      top += RowOf(row.frame).top;
    }
    const int x = TwipsToPixels(left, dpi_), y = TwipsToPixels(top, dpi_);
    const int w = TwipsToPixels(left + row.width, dpi_) - x, h = TwipsToPixels(top + row.height, dpi_) - y;
    HWND control = CreateWindowExW(0, row.cls, row.caption, WS_CHILD | WS_VISIBLE | row.style, x, y, w, h, hwnd(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstId + static_cast<int>(row.id))),
                                   inst, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[row.font]), FALSE);
    controls_[static_cast<size_t>(row.id)] = control;
  }
  // Its text is the dialog's own, as the lock's box's is the lock's.
  GuardSecretEdit(ControlOf(SettingControl::ELpassTXT), L'*');
  SendMessageW(ControlOf(SettingControl::ELpassTXT), EM_LIMITTEXT, kPasswordLimit, 0);
  SendMessageW(ControlOf(SettingControl::ELmessageTXT), EM_LIMITTEXT, kMessageLimit, 0);
}

// Reads before touching anything, so a failure leaves the dialog as it was. On success, unsaved
// typing is replaced.
bool Setting::LoadSettings() {
  LinesRead read = env_.files.Load(kSettingsFile);
  if (read.unreadable()) return false;
  Fill(read);
  return true;
}

void Setting::Fill(LinesRead& read) {
  // An empty result is no error here: ParseSettings takes it too, and what it returns fills the
  // dialog.
  std::optional<std::vector<std::string>> lines = read.value();
  SettingsValues parsed = ParseSettings(lines, env_.fmt);
  // Line 1 may be a clear password: one copy is kept, assigned rather than
  // moved (a moved short string leaves its bytes behind), and the rest wiped.
  WipePassword(values_.storedPasswordLine);
  values_.storedPasswordLine.assign(parsed.storedPasswordLine);
  values_.message = parsed.message;
  values_.switches = parsed.switches;
  WipePassword(parsed.storedPasswordLine);
  if (lines)
    for (std::string& line : *lines) WipePassword(line);
  // Both containers are wiped, whichever of them still holds the text.
  for (std::string& line : read.lines) WipePassword(line);
  SetWindowTextW(ControlOf(SettingControl::ELpassTXT), L"");  // a stored password is never shown
  SetWindowTextW(ControlOf(SettingControl::ELmessageTXT), Wide(values_.message).c_str());
  // The value is sent unconverted, so CheckValue has to keep the numbers of the BST_ states.
  for (size_t i = 0; i < std::size(kSwitches); ++i)
    SendMessageW(ControlOf(kSwitches[i]), BM_SETCHECK, static_cast<WPARAM>(values_.switches[i]), 0);
}

bool Setting::SaveSettings() {
  SettingsValues values = values_;
  values.message = WindowTextUtf8(ControlOf(SettingControl::ELmessageTXT));
  for (size_t i = 0; i < std::size(kSwitches); ++i)
    values.switches[i] = static_cast<CheckValue>(SendMessageW(ControlOf(kSwitches[i]), BM_GETCHECK, 0, 0));
  std::wstring typedWide;
  ReadSecretEdit(ControlOf(SettingControl::ELpassTXT), typedWide);
  std::string typed = Utf8(typedWide);
  SecureZeroMemory(typedWide.data(), typedWide.size() * sizeof(wchar_t));
  // The record takes a good part of a second.
  HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const auto lines = SettingsLines(values, typed, env_.makeRecord ? env_.makeRecord : RecordMaker(&MakePasswordRecord));
  SetCursor(before);
  WipePassword(typed);
  WipePassword(values.storedPasswordLine);
  const FileWrite written = lines ? env_.files.Write(kSettingsFile, *lines) : FileWrite{};
  if (written) {
    DestroyWindow(hwnd());
    return true;
  }
  // The old file stays whole, and so does what was typed.
  TellSaveFailure(env_.services.feedback, hwnd(), kWhat, env_.files.PathOf(kSettingsFile), written);
  return false;
}

void Setting::StartUpBClick() {
  const std::wstring target = env_.startupTarget ? env_.startupTarget() : std::wstring();
  // An unset callback gives an empty target, which ends in the same message as a failed
  // registration, without calling Register.
  if (target.empty() || !env_.shortcut.Register(target)) {
    env_.services.feedback.Message(hwnd(), L"Error Occured", kTitle, 0);
    return;
  }
  env_.services.feedback.Beep();
  env_.services.feedback.Message(hwnd(), L"スタートアップに登録しました", kTitle, 0);
}

void Setting::OnCommand(int id, int code) {
  // BN_CLICKED is 0, while the edit boxes' notices have other codes and are dropped here.
  if (code != BN_CLICKED || id < kFirstId) return;  // IDOK / IDCANCEL from Enter and Esc: nothing
  // Undoes the numbering of CreateControls: OKB is value 9, so its identifier 109 leads back to
  // it.
  switch (static_cast<SettingControl>(id - kFirstId)) {
    // The result can be ignored, as SaveSettings reports a failure itself.
    case SettingControl::OKB: SaveSettings(); break;
    case SettingControl::CancelB: DestroyWindow(hwnd()); break;
    case SettingControl::StartUpB: StartUpBClick(); break;
    case SettingControl::ClearRubbishBinC: case SettingControl::ClearRecentC: case SettingControl::ClearBgmListC: {
      // A click checks an empty box and empties any other: the user cannot make one greyed.
      HWND box = ControlOf(static_cast<SettingControl>(id - kFirstId));
      const bool unchecked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED;
      // A greyed box from the file is emptied by the first click and checked by the second;
      // unclicked, it is saved as greyed.
      SendMessageW(box, BM_SETCHECK, unchecked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    }
    default: break;
  }
}

void Setting::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT Setting::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (lp) OnCommand(LOWORD(wp), HIWORD(wp));
      return 0;
    case WM_CTLCOLORSTATIC: {
      // Labels, frames and check boxes stand on the button face: its text
      // colour, not the window text colour the system gives them, so a
      // high-contrast scheme keeps them readable.
      HDC dc = reinterpret_cast<HDC>(wp);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
      focus_.OnActivate(hwnd(), wp);  // back to the control that had the focus, as a dialog does
      return 0;
    case WM_CLOSE:  // the close box, Alt+F4: writes nothing
      DestroyWindow(hwnd());
      return 0;
    case WM_DESTROY:
      controls_.fill(nullptr);
      focus_.Set(nullptr);
      WipePassword(values_.storedPasswordLine);  // the dialog keeps no copy once closed
      return 0;
    default:
      return Window::OnMessage(msg, wp, lp);
  }
}

}  // namespace velmora
