// The settings dialog on a real window: layout, keys, reading and writing "Setting".
#include "settings/setting_win.h"

#include <gtest/gtest.h>

#include "bar_fixture.h"
#include "common/password_record.h"
#include "common/twips.h"
#include "platform/cng_win.h"

namespace velmora::testing {
namespace {

using C = SettingControl;

// Records what it was asked; fails when told to.
class FakeShortcut final : public StartupShortcut {
 public:
  // The target is recorded before the result is decided, so a registration told to fail still
  // leaves its entry in targets.
  bool Register(const std::wstring& target) override {
    targets.push_back(target);
    return !fail;
  }
  std::vector<std::wstring> targets;
  bool fail = false;
};

// Empties the thread's queue and returns without waiting. TranslateDialogKeys sees each message
// first; one it takes is neither translated nor dispatched, which is how Tab moves the focus
// instead of reaching an edit box.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (TranslateDialogKeys(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Holds up to 255 characters and cuts longer text. The zeroed buffer yields an empty string when
// there is no text to copy.
std::wstring TextOf(HWND h) {
  wchar_t buf[256] = {};
  GetWindowTextW(h, buf, 256);
  return buf;
}

// The bar's fixture lends its folder, files and fakes; no bar is started.
class SettingTest : public BarTest {
 protected:
  // LineFiles is bound to the fixture's folder. A test may put another one in files, but must do
  // so before Open, which hands *files to the dialog.
  void SetUp() override {
    BarTest::SetUp();
    files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
  }
  // The dialog was given *files and the fixture's services, so it goes before the base takes those
  // down.
  void TearDown() override {
    dialog.reset();
    BarTest::TearDown();
  }

  // Builds a new Setting from the members as they are now, so files and makeRecord must be set
  // first. A second call destroys the previous dialog before the new one opens. EXPECT is used
  // because ASSERT cannot stand in a function that returns a value.
  Setting& Open(int dpi = 96) {
    dialog = std::make_unique<Setting>(SettingEnvironment{services, *files, NumberFormat{}, shortcut,
                                                          [this] { return target; }, makeRecord, dpi});
    EXPECT_TRUE(dialog->Open());
    return *dialog;
  }
  HWND Ctl(C id) const { return dialog->ControlOf(id); }
  // Sends the notification a button would send its parent, with 100 plus the enum value as the
  // command id. The button itself gets no click, so a check box changes state only if the dialog's
  // handler changes it. SendMessageW returns after the handler has run, so results can be checked
  // at once.
  void Click(C id) {
    SendMessageW(dialog->hwnd(), WM_COMMAND, MAKEWPARAM(100 + static_cast<int>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(Ctl(id)));
  }
  // A key as the user presses it: to the focused control, through the message loop.
  void Key(WPARAM vk) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, vk, 1);
    PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
    Pump();
  }
  // Reads the file afresh at each call, so it shows what was saved and not what the dialog holds.
  std::vector<std::string> Lines() const {
    return DecodeLines(ReadFileBytes(PathOf(L"Setting")), codec);
  }

  FakeShortcut shortcut;
  std::wstring target = L"C:\\prog\\velmora.exe";
  RecordMaker makeRecord;  // empty: the real one
  std::unique_ptr<Setting> dialog;
};

class SettingLayout : public SettingTest, public ::testing::WithParamInterface<int> {};

// A twip is 1/1440 inch, so a pixel is 15 twips at 96 DPI and 10 at 144. The client width of 4575
// twips is thus 305 pixels at 96 DPI; at 144 it falls on 457.5, and the test leaves the rounding
// to TwipsToPixels.
TEST_P(SettingLayout, FollowsTheTableAtTheScreensDpi) {
  const int dpi = GetParam();
  Open(dpi);
  HWND h = dialog->hwnd();
  EXPECT_EQ(TextOf(h), L"各種設定");
  EXPECT_EQ(GetWindow(h, GW_OWNER), nullptr);
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_EQ(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0) << "a fixed single border";
  RECT client{};
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, TwipsToPixels(4575, dpi));
  EXPECT_EQ(client.bottom, TwipsToPixels(3480, dpi));
  // Centred on the screen.
  RECT outer{};
  GetWindowRect(h, &outer);
  // Halving an odd sum or an odd screen size drops half a pixel, hence the tolerance of one.
  EXPECT_LE(std::abs((outer.left + outer.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  EXPECT_LE(std::abs((outer.top + outer.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);

  struct Row {
    C id;
    int left, top, width, height;  // twips from the client's corner
    const wchar_t* caption;
    const wchar_t* face;
    int hundredths;
  };
  // Controls that lie inside a frame are also measured from the client's corner, not from the
  // frame's. The last column is the font size in hundredths of a point.
  const Row rows[] = {
      {C::Frame1, 120, 120, 4335, 975, L"ZariVevoの設定", L"ＭＳ ゴシック", 900},
      {C::Label1, 240, 360, 975, 255, L"Password:", L"ＭＳ ゴシック", 975},
      {C::ELpassTXT, 1320, 360, 3015, 270, L"", L"ＭＳ Ｐゴシック", 900},
      {C::Label2, 240, 720, 975, 255, L"Message:", L"ＭＳ ゴシック", 975},
      {C::ELmessageTXT, 1320, 720, 3015, 270, L"", L"ＭＳ Ｐゴシック", 900},
      {C::Frame2, 120, 1200, 4335, 1695, L"起動時の設定", L"ＭＳ ゴシック", 900},
      {C::ClearRubbishBinC, 240, 1440, 2895, 255, L"起動時にごみ箱を空にする", L"ＭＳ ゴシック", 900},
      {C::ClearRecentC, 240, 1800, 3615, 300, L"起動時に最近使ったファイルを削除", L"ＭＳ ゴシック", 900},
      {C::ClearBgmListC, 240, 2160, 3615, 255, L"起動時にBGMプレイリストを全てクリア", L"ＭＳ ゴシック", 900},
      {C::StartUpB, 480, 2520, 2295, 255, L"スタートアップに登録", L"ＭＳ ゴシック", 900},
      {C::OKB, 120, 3000, 2055, 375, L"OK", L"ＭＳ Ｐゴシック", 900},
      {C::CancelB, 2160, 3000, 2295, 375, L"Cancel", L"ＭＳ Ｐゴシック", 900},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.id));
    HWND c = Ctl(row.id);
    ASSERT_NE(c, nullptr);
    RECT r{};
    GetWindowRect(c, &r);
    // The null source window means screen coordinates; passing two points converts both corners of
    // the rectangle.
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, TwipsToPixels(row.left, dpi));
    EXPECT_EQ(r.top, TwipsToPixels(row.top, dpi));
    // The far edges are converted from the sum in twips, so each edge is rounded once. Frame1 at
    // 96 DPI runs from 120 / 15 = 8 to 4455 / 15 = 297.
    EXPECT_EQ(r.right, TwipsToPixels(row.left + row.width, dpi));
    EXPECT_EQ(r.bottom, TwipsToPixels(row.top + row.height, dpi));
    EXPECT_EQ(TextOf(c), row.caption);
    LOGFONTW font{};
    // A control that was never given a font answers WM_GETFONT with null; GetObjectW then returns
    // 0 and the test stops here.
    ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)), sizeof font, &font));
    EXPECT_STREQ(font.lfFaceName, row.face);
    // A negative lfHeight asks for character height without internal leading. 900 gives -12 at 96
    // DPI and -18 at 144; 975 gives -13, and at 144 DPI 19.5, which MulDiv rounds to 20.
    EXPECT_EQ(font.lfHeight, -MulDiv(row.hundredths, dpi, 7200));
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, SettingLayout, ::testing::Values(96, 144));

TEST_F(SettingTest, FocusStartsInThePasswordBoxAndTabFollowsTheOrder) {
  Open();
  EXPECT_EQ(GetFocus(), Ctl(C::ELpassTXT));
  // StartUpB comes last although it sits above OK in the window. The eighth Tab wraps round to the
  // box where the focus began.
  const C order[] = {C::ELmessageTXT, C::ClearRubbishBinC, C::ClearRecentC, C::ClearBgmListC,
                     C::OKB,          C::CancelB,          C::StartUpB,     C::ELpassTXT};
  for (C next : order) {
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Ctl(next)) << static_cast<int>(next);
  }
}

TEST_F(SettingTest, BoxesTakeTwentyAndTwentyFiveCharactersThePasswordShownAsStars) {
  Open();
  // These limits bind what the user types or pastes. SetWindowTextW, used by the other tests to
  // fill the boxes, is not held to them.
  EXPECT_EQ(SendMessageW(Ctl(C::ELpassTXT), EM_GETLIMITTEXT, 0, 0), 20);
  EXPECT_EQ(SendMessageW(Ctl(C::ELmessageTXT), EM_GETLIMITTEXT, 0, 0), 25);
  EXPECT_EQ(SendMessageW(Ctl(C::ELpassTXT), EM_GETPASSWORDCHAR, 0, 0), L'*');
  EXPECT_EQ(SendMessageW(Ctl(C::ELmessageTXT), EM_GETPASSWORDCHAR, 0, 0), 0);
}

TEST_F(SettingTest, EnterAndEscPressNeitherButton) {
  WriteFileBytes(PathOf(L"Setting"), "pw\r\nm\r\n0\r\n0\r\n0\r\n");
  Open();
  for (C focus : {C::ELpassTXT, C::ELmessageTXT, C::ClearRecentC}) {
    SetFocus(Ctl(focus));
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    ASSERT_TRUE(dialog->IsOpen()) << static_cast<int>(focus);
  }
  // Any save would have turned the clear "pw" into a password record, so unchanged bytes prove
  // that Enter never reached OK.
  EXPECT_EQ(ReadFileBytes(PathOf(L"Setting")), "pw\r\nm\r\n0\r\n0\r\n0\r\n");
  // The buttons themselves still work from the keyboard.
  SetFocus(Ctl(C::CancelB));
  // A button reports its click when Space is released, so the key-up posted by Key is what closes
  // the dialog.
  Key(VK_SPACE);
  EXPECT_FALSE(dialog->IsOpen());
}

// The file's lines are the password, the message and three switches. checks holds the expected
// BM_GETCHECK values: 0 unchecked, 1 checked, 2 greyed.
struct LoadCase {
  const char* name;
  const char* file;  // nullptr: none
  const wchar_t* message;
  int checks[3];
};

class LoadSettingsInto : public SettingTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadSettingsInto, TheDialogsControls) {
  const LoadCase& c = GetParam();
  if (c.file) WriteFileBytes(PathOf(L"Setting"), c.file);
  Open();
  EXPECT_EQ(TextOf(Ctl(C::ELpassTXT)), L"");  // never the stored password
  EXPECT_EQ(TextOf(Ctl(C::ELmessageTXT)), c.message);
  const C boxes[] = {C::ClearRubbishBinC, C::ClearRecentC, C::ClearBgmListC};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SendMessageW(Ctl(boxes[i]), BM_GETCHECK, 0, 0), c.checks[i]) << i;
}

// In ShiftJis, 1.5 gives 2 and 0.5 gives 0: halves go to the even neighbour, where rounding up
// would turn 0.5 into 1. In StopsAtABadSwitch, "abc" ends the reading, so the valid 1 after it
// leaves its box unchecked. Switches missing from the file count as unchecked.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadSettingsInto,
    ::testing::Values(LoadCase{"NoFile", nullptr, L"", {0, 0, 0}},
                      // "鍵" in code page 932
                      LoadCase{"ShiftJis", "secret\r\n\x8C\xAE\r\n 1 \r\n1.5\r\n0.5\r\n", L"鍵", {1, 2, 0}},
                      LoadCase{"Utf8", "\xEF\xBB\xBFsecret\r\n\xEC\x95\x88\xEB\x85\x95\r\n0\r\n1\r\n2\r\n", L"안녕",
                               {0, 1, 2}},
                      LoadCase{"StopsAtABadSwitch", "pw\r\nm\r\n1\r\nabc\r\n1\r\n", L"m", {1, 0, 0}},
                      LoadCase{"TwoLines", "pw\r\nhello\r\n", L"hello", {0, 0, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingTest, OkWithNoFileWritesARecordOfTheEmptyPassword) {
  Open();
  Click(C::OKB);
  EXPECT_FALSE(dialog->IsOpen());
  const auto lines = Lines();
  // Stops the test before the indexing below if the file came out short.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(IsPasswordRecord(lines[0]));
  EXPECT_TRUE(CheckPassword("", lines[0]));
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "0");
  EXPECT_EQ(lines[3], "0");
  EXPECT_EQ(lines[4], "0");
}

// The password box stays empty, so the stored clear text is what becomes the record. The switches
// go from 2, 0, 1 to 2, 1, 0. The raw bytes are compared from the second line on, because the
// record on the first is checked by its own functions.
TEST_F(SettingTest, OkKeepsAClearPasswordAsARecordAndWritesWhatWasSet) {
  WriteFileBytes(PathOf(L"Setting"), "Open Sesame\r\nold\r\n2\r\n0\r\n1\r\n");
  Open();
  SetWindowTextW(Ctl(C::ELmessageTXT), L"鍵をどうぞ");
  Click(C::ClearRecentC);  // unchecked → checked
  Click(C::ClearBgmListC);  // checked → unchecked
  Click(C::OKB);
  ASSERT_FALSE(dialog->IsOpen());
  // "鍵をどうぞ" in code page 932; the greyed box written back as it was.
  EXPECT_EQ(ReadFileBytes(PathOf(L"Setting")).substr(ReadFileBytes(PathOf(L"Setting")).find("\r\n") + 2),
            "\x8C\xAE\x82\xF0\x82\xC7\x82\xA4\x82\xBC\r\n2\r\n1\r\n0\r\n");
  const auto lines = Lines();
  EXPECT_TRUE(IsPasswordRecord(lines[0]));
  EXPECT_TRUE(CheckPassword("Open Sesame", lines[0]));
}

// Hangul and the snowman have no place in code page 932, so the save switches to UTF-8 with a byte
// order mark, and the next Open must read that back.
TEST_F(SettingTest, AMessageOutsideTheCodePageIsKept) {
  Open();
  SetWindowTextW(Ctl(C::ELmessageTXT), L"안녕 ☃");
  Click(C::OKB);
  ASSERT_FALSE(dialog->IsOpen());
  EXPECT_TRUE(ReadFileBytes(PathOf(L"Setting")).starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(Lines()[1], "안녕 ☃");
  Open();
  EXPECT_EQ(TextOf(Ctl(C::ELmessageTXT)), L"안녕 ☃");
}

TEST_F(SettingTest, AnEmptyPasswordBoxKeepsAStoredRecordByteForByte) {
  // The last field is just 64 letters A, so a record computed afresh would not match it; an equal
  // line means the old one was carried over.
  const std::string record = "pbkdf2-sha256$1$000102030405060708090A0B0C0D0E0F$" + std::string(64, 'A');
  WriteFileBytes(PathOf(L"Setting"), record + "\r\nm\r\n0\r\n0\r\n0\r\n");
  Open();
  Click(C::OKB);
  EXPECT_EQ(Lines()[0], record);
}

TEST_F(SettingTest, ATypedPasswordGetsANewRecordEachSave) {
  std::string previous;
  // The second pass starts from a file that already holds a record of the same password. The
  // records must still differ, so the stored one may not be reused. In the first pass previous is
  // empty and the comparison holds trivially.
  for (int save = 0; save < 2; ++save) {
    Open();
    SetWindowTextW(Ctl(C::ELpassTXT), L"ひらけゴマ");
    Click(C::OKB);
    const std::string line = Lines()[0];
    EXPECT_TRUE(CheckPassword("ひらけゴマ", line));
    EXPECT_FALSE(CheckPassword("", line));
    EXPECT_NE(line, previous);
    previous = line;
  }
}

TEST_F(SettingTest, TheRecordIsMadeUnderTheWaitPointer) {
  HCURSOR during = nullptr;
  // Stands in for the real record maker to catch the pointer at the moment of the work. It returns
  // text in the record's form, and must be set before Open copies it into the environment.
  makeRecord = [&](std::string_view) {
    during = GetCursor();
    return std::optional<std::string>("pbkdf2-sha256$1$" + std::string(32, '0') + "$" + std::string(64, '0'));
  };
  Open();
  SetWindowTextW(Ctl(C::ELpassTXT), L"x");
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  // Gives the pointer a known start, so the last check can tell that it was put back. Stock
  // cursors are shared, so their handles can be compared.
  SetCursor(arrow);
  Click(C::OKB);
  EXPECT_EQ(during, LoadCursorW(nullptr, IDC_WAIT));
  EXPECT_EQ(GetCursor(), arrow);
}

// Plain functions, since the suite's parameter is a function pointer that takes the dialog alone
// and cannot reach the fixture's Click. SC_CLOSE is the command the caption's close box gives.
void CloseBox(Setting& d) { SendMessageW(d.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }
void CancelButton(Setting& d) {
  SendMessageW(d.hwnd(), WM_COMMAND, MAKEWPARAM(100 + static_cast<int>(C::CancelB), BN_CLICKED),
               reinterpret_cast<LPARAM>(d.ControlOf(C::CancelB)));
}

class LeavingWithout : public SettingTest, public ::testing::WithParamInterface<void (*)(Setting&)> {};

TEST_P(LeavingWithout, OkWritesNothing) {
  // The password is in clear text, so even a save of unchanged values would alter the first line.
  const std::string before = "clear\r\nmsg\r\n1\r\n0\r\n2\r\n";
  WriteFileBytes(PathOf(L"Setting"), before);
  Open();
  SetWindowTextW(Ctl(C::ELpassTXT), L"new");
  SetWindowTextW(Ctl(C::ELmessageTXT), L"changed");
  Click(C::ClearRubbishBinC);
  GetParam()(*dialog);
  Pump();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(ReadFileBytes(PathOf(L"Setting")), before);
  // The Setting object outlives its window, so its values can still be read after the close.
  EXPECT_TRUE(dialog->Values().storedPasswordLine.empty()) << "a closed dialog keeps no copy of the password";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingWithout, ::testing::Values(&CloseBox, &CancelButton));

TEST_F(SettingTest, AFileThatCannotBeReplacedStaysWholeAndTheDialogStaysOpen) {
  const std::string before = "clear\r\nmsg\r\n1\r\n0\r\n0\r\n";
  WriteFileBytes(PathOf(L"Setting"), before);
  Open();
  // The dialog has loaded by now; the lock comes later so that it hits the save and not the
  // reading.
  SetWindowTextW(Ctl(C::ELmessageTXT), L"typed");
  // Another program holds the file open without sharing it.
  HANDLE held = CreateFileW(PathOf(L"Setting").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Click(C::OKB);
  // Released before the checks, because ReadFileBytes could not open the file while it is held
  // with no sharing. Click has returned, so the failed save is over.
  CloseHandle(held);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(TextOf(Ctl(C::ELmessageTXT)), L"typed");
  EXPECT_EQ(ReadFileBytes(PathOf(L"Setting")), before);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(L"設定を保存できませんでした"), std::wstring::npos);
  EXPECT_NE(feedback.messages[0].text.find(PathOf(L"Setting")), std::wstring::npos);
  // Once the file is free again, OK saves.
  Click(C::OKB);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(Lines()[1], "typed");
}

// Has the signature of BCryptGenRandom. The status has its top bits set, which makes it negative
// and so a failure.
NTSTATUS WINAPI NoRandomBytes(BCRYPT_ALG_HANDLE, PUCHAR, ULONG, ULONG) { return static_cast<NTSTATUS>(0xC0000001); }

TEST_F(SettingTest, ARecordThatCannotBeMadeWritesNothingAndSaysSo) {
  const std::string before = "clear\r\nmsg\r\n1\r\n0\r\n0\r\n";
  WriteFileBytes(PathOf(L"Setting"), before);
  Open();
  SetWindowTextW(Ctl(C::ELpassTXT), L"new");
  CngCalls calls;
  calls.genRandom = &NoRandomBytes;
  {
    // The inner block ends the life of noRandom right after the click, before the results are
    // checked.
    ScopedCngCalls noRandom(calls);
    Click(C::OKB);
  }
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(ReadFileBytes(PathOf(L"Setting")), before);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(L"設定を保存できませんでした"), std::wstring::npos);
}

TEST_F(SettingTest, AFolderThatIsGoneGetsTheMessage) {
  // Replaced before Open, so the dialog gets the missing folder. It opens as if there were no
  // file, and the trouble shows first at OK.
  files = std::make_unique<LineFiles>(fs, codec, Utf8(folder + L"\\gone"));
  Open();
  Click(C::OKB);
  EXPECT_TRUE(dialog->IsOpen());
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(folder + L"\\gone\\Setting"), std::wstring::npos);
}

TEST_F(SettingTest, StartUpBRegistersBeepsAndSaysSoWritingNoSettings) {
  Open();
  SetWindowTextW(Ctl(C::ELmessageTXT), L"kept");
  // whileShown copies the beep count while the message is up, so a 1 proves that the beep came
  // first; a count taken afterwards could not tell the order. The -1 would remain if no message
  // were shown.
  int beepsBeforeMessage = -1;
  feedback.whileShown = [&] { beepsBeforeMessage = feedback.beeps; };
  Click(C::StartUpB);
  ASSERT_EQ(shortcut.targets.size(), 1u);
  EXPECT_EQ(shortcut.targets[0], target);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text, L"スタートアップに登録しました");
  EXPECT_EQ(feedback.messages[0].title, L"Velmora");
  EXPECT_EQ(beepsBeforeMessage, 1);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(TextOf(Ctl(C::ELmessageTXT)), L"kept");
  EXPECT_EQ(GetFileAttributesW(PathOf(L"Setting").c_str()), INVALID_FILE_ATTRIBUTES);
  // Cancel afterwards: still no file.
  Click(C::CancelB);
  EXPECT_EQ(GetFileAttributesW(PathOf(L"Setting").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SettingTest, AFailedRegistrationSaysErrorOccured) {
  shortcut.fail = true;
  Open();
  Click(C::StartUpB);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text, L"Error Occured");
  // The beep belongs to success alone.
  EXPECT_EQ(feedback.beeps, 0);
  EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(SettingTest, AClickNeverMakesABoxGreyed) {
  WriteFileBytes(PathOf(L"Setting"), "\r\n\r\n2\r\n0\r\n1\r\n");
  Open();
  const C boxes[] = {C::ClearRubbishBinC, C::ClearRecentC, C::ClearBgmListC};
  for (C box : boxes) {
    // A button that cycles through three states by itself would reach the greyed one within three
    // clicks, whatever its start. The first box starts greyed, and its first click must already
    // leave that state.
    for (int click = 0; click < 3; ++click) {
      Click(box);
      EXPECT_NE(SendMessageW(Ctl(box), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    }
  }
}

}  // namespace
}  // namespace velmora::testing
