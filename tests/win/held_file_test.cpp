// Files another process holds open, sharing nothing: a moment's hold is
// waited out; a longer one is reported, and nothing opens that would save
// over a file that was not read.
#include <gtest/gtest.h>

#include "clip_fixture.h"
#include "file_holder.h"
#include "lock_fixture.h"
#include "platform/system_error_win.h"
#include "settings/setting_win.h"

namespace velmora::testing {
namespace {

// Well inside the reader's half second of tries, and well past it.
constexpr DWORD kMoment = 250, kLong = 20000;

// Seven different lines, so that an entry landing in the wrong box shows; the last, o4, belongs to
// box 6.
const char kClipFile[] = "m1\r\nm2\r\nhp\r\no1\r\no2\r\no3\r\no4\r\n";

// Asks the system for the text instead of spelling it out, so the comparison holds in whatever
// language the system reports errors.
std::wstring Reason() { return Wide(SystemErrorText(ERROR_SHARING_VIOLATION)); }

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

class HeldClipFile : public ClipTest {};

// HeldFile's constructor returns once the file is taken, so the command below is certain to meet a
// locked file. The 20 second hold outlasts the reader's tries.
TEST_F(HeldClipFile, LongerThanAMomentTheEditorSaysSoAndDoesNotOpen) {
  WriteFileBytes(ClipFile(), kClipFile);
  StartClip(false);
  HeldFile held(ClipFile(), kLong);
  bar->Run(Command::mnuCBCsetting);
  // No editor object at all and an editor that is not open are both accepted.
  EXPECT_TRUE(!clip->Editor() || !clip->Editor()->IsOpen());
  // Looks for the window itself, in case one was created although the editor reports that it is
  // closed.
  EXPECT_EQ(FindWindowW(L"VelmoraCBCsetting", nullptr), nullptr);
  // Must stop the test on failure, since the lines below index the first message.
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_TRUE(Contains(feedback.messages[0].text, L"クリップボードコピーの文字列を読み込めませんでした。"));
  EXPECT_TRUE(Contains(feedback.messages[0].text, ClipFile())) << feedback.messages[0].text;
  EXPECT_TRUE(Contains(feedback.messages[0].text, Reason())) << feedback.messages[0].text;
  // A refused opening must not leave the bar disabled behind a dialog that never came.
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
  // The holder shares nothing, so the test could not read the file itself before this.
  held.Release();
  EXPECT_EQ(ReadFileBytes(ClipFile()), kClipFile);
  // Let go, the file opens as usual.
  bar->Run(Command::mnuCBCsetting);
  ASSERT_TRUE(clip->Editor() && clip->Editor()->IsOpen());
  EXPECT_EQ(TextOf(clip->Editor()->Box(6)), L"o4");
  // Still the one message from the first try; the second opening added none.
  EXPECT_EQ(feedback.messages.size(), 1u);
}

// The 250 ms hold ends within the reader's half second, so the same command succeeds with no
// message, only later.
TEST_F(HeldClipFile, ForAMomentTheEditorWaitsAndShowsTheFile) {
  WriteFileBytes(ClipFile(), kClipFile);
  StartClip(false);
  HeldFile held(ClipFile(), kMoment);
  bar->Run(Command::mnuCBCsetting);
  ASSERT_TRUE(clip->Editor() && clip->Editor()->IsOpen());
  const wchar_t* const texts[] = {L"m1", L"m2", L"hp", L"o1", L"o2", L"o3", L"o4"};
  for (size_t i = 0; i < kClipEntryCount; ++i) EXPECT_EQ(TextOf(clip->Editor()->Box(i)), texts[i]);
  EXPECT_TRUE(feedback.messages.empty());
}

// Opens the settings dialog directly on a known file, without going through the bar's menu.
class HeldSettingsFile : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
    WriteFileBytes(PathOf(L"Setting"), kSettings);
  }
  // The dialog was built from the services and files of the fixture, so it is destroyed before the
  // base class tears down.
  void TearDown() override {
    dialog.reset();
    BarTest::TearDown();
  }
  // Makes a new dialog each time and keeps it even when opening fails, so a test can still
  // question it afterwards.
  bool Open() {
    dialog = std::make_unique<Setting>(
        SettingEnvironment{services, *files, NumberFormat{}, shortcut, [] { return std::wstring(L"C:\\v.exe"); }, {}, 96});
    return dialog->Open();
  }
  // The first line is the stored password and the second the message; the tests look for both in
  // the dialog.
  static constexpr char kSettings[] = "secret\r\nmessage\r\n1\r\n0\r\n1\r\n";
  Win32StartupShortcut shortcut{L"Z:\\nowhere"};  // never pressed
  std::unique_ptr<Setting> dialog;
};

TEST_F(HeldSettingsFile, LongerThanAMomentTheDialogSaysSoAndDoesNotOpen) {
  HeldFile held(PathOf(L"Setting"), kLong);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(FindWindowW(L"VelmoraSetting", nullptr), nullptr);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_TRUE(Contains(feedback.messages[0].text, L"設定を読み込めませんでした。"));
  EXPECT_TRUE(Contains(feedback.messages[0].text, PathOf(L"Setting"))) << feedback.messages[0].text;
  EXPECT_TRUE(Contains(feedback.messages[0].text, Reason())) << feedback.messages[0].text;
  held.Release();
  // Byte for byte what SetUp wrote: the refused dialog saved nothing over it.
  EXPECT_EQ(ReadFileBytes(PathOf(L"Setting")), kSettings);
}

TEST_F(HeldSettingsFile, ForAMomentTheDialogWaitsAndShowsTheFile) {
  HeldFile held(PathOf(L"Setting"), kMoment);
  ASSERT_TRUE(Open());
  EXPECT_EQ(TextOf(dialog->ControlOf(SettingControl::ELmessageTXT)), L"message");
  EXPECT_EQ(SendMessageW(dialog->ControlOf(SettingControl::ClearRubbishBinC), BM_GETCHECK, 0, 0), BST_CHECKED);
  // The password line is compared too, as a dialog opened with an empty one could later save that
  // over the real one.
  EXPECT_EQ(dialog->Values().storedPasswordLine, "secret");
  EXPECT_TRUE(feedback.messages.empty());
}

// Unlike the editor and the dialog, the lock names neither file nor reason, so its message is
// compared whole.
constexpr const wchar_t* kLockError = L"エラーが発生しました　パスワードが設定されているか確認してください";

class HeldLockSettings : public LockTest {};

// The file is taken after StartLock and before the click, so it is the opening that fails to read
// it.
TEST_F(HeldLockSettings, AtOpeningTheLockSaysSoAndDoesNotOpen) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  HeldFile held(PathOf(L"Setting"), kLong);
  ClickBarLock();
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text, kLockError);
  EXPECT_FALSE(Window().IsOpen());
  EXPECT_EQ(system.Holds(), 0);
  EXPECT_FALSE(ScreenSaverRunning());
}

TEST_F(HeldLockSettings, AtAnAttemptTheLockStaysEngaged) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  HeldFile held(PathOf(L"Setting"), kLong);
  Type(L"abc");
  z.UnlockAttempt();
  ASSERT_TRUE(WaitChecked());
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text, kLockError);
  EXPECT_TRUE(z.IsOpen());
  EXPECT_EQ(z.State(), LockState::Confined);
  held.Release();
  Type(L"abc");
  z.UnlockAttempt();
  ASSERT_TRUE(WaitChecked());
  EXPECT_FALSE(z.IsOpen());
}

TEST_F(HeldLockSettings, ForAMomentTheLockWaitsAndOpens) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  HeldFile held(PathOf(L"Setting"), kMoment);
  ZariVevo& z = ClickBarLock();
  EXPECT_TRUE(feedback.messages.empty());
  ASSERT_TRUE(z.IsOpen());
  EXPECT_EQ(z.Caption(LockControl::MessageL), "m");
  Type(L"abc");
  z.UnlockAttempt();
  ASSERT_TRUE(WaitChecked());
  EXPECT_FALSE(z.IsOpen());
}

// Past the read limit: said at once, with the limit, and kept.
void MakeTooLarge(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(kLargestLineFile + 1);
  SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
}

LONGLONG SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return static_cast<LONGLONG>((ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
}

TEST_F(HeldClipFile, TooLargeTheEditorSaysSoAtOnceAndDoesNotOpen) {
  StartClip(false);
  MakeTooLarge(ClipFile());
  const ULONGLONG start = GetTickCount64();
  bar->Run(Command::mnuCBCsetting);
  EXPECT_LT(GetTickCount64() - start, 300u);  // no tries, no read
  EXPECT_TRUE(!clip->Editor() || !clip->Editor()->IsOpen());
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_TRUE(Contains(feedback.messages[0].text, L"クリップボードコピーの文字列を読み込めませんでした。"));
  EXPECT_TRUE(Contains(feedback.messages[0].text, L"64 MB")) << feedback.messages[0].text;
  EXPECT_EQ(SizeOf(ClipFile()), static_cast<LONGLONG>(kLargestLineFile + 1));
}

TEST_F(HeldSettingsFile, TooLargeTheDialogSaysSoAtOnceAndDoesNotOpen) {
  MakeTooLarge(PathOf(L"Setting"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(FindWindowW(L"VelmoraSetting", nullptr), nullptr);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_TRUE(Contains(feedback.messages[0].text, L"設定を読み込めませんでした。"));
  EXPECT_TRUE(Contains(feedback.messages[0].text, L"64 MB")) << feedback.messages[0].text;
  EXPECT_EQ(SizeOf(PathOf(L"Setting")), static_cast<LONGLONG>(kLargestLineFile + 1));
}

}  // namespace
}  // namespace velmora::testing
