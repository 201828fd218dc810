// The commands that end the session save the bar's place first and close the
// bar, and with it the playlist, last; when nothing started the bar stays. Suspend and the screen saver
// leave the bar and its file alone.
#include <string>

#include "launcher_fixture.h"

namespace velmora::testing {
namespace {

constexpr const char* kBefore = "0\r\n0\r\n2055\r\n";
constexpr const char* kAtCommand = "11505\r\n4500\r\n2055\r\n";  // 300, 767 px at 96 dpi

class EndingCommand : public LauncherTest, public ::testing::WithParamInterface<Command> {
 protected:
  void StartMoved() {
    WriteFileBytes(PathOf(L"Load.stg"), kBefore);
    StartWithLauncher();
    SetWindowPos(bar->hwnd(), nullptr, 300, 767, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    bar->onClosePlaylist = [this] { ++playlistClosed; };
  }
  int playlistClosed = 0;
};

TEST_P(EndingCommand, SavesThePlaceThenStartsThenClosesTheBarAndItsPlaylist) {
  StartMoved();
  const HWND hwnd = bar->hwnd();
  std::string savedAtCall;
  bool openAtCall = false;
  shell.whileCalled = [&] {
    savedAtCall = ReadFileBytes(PathOf(L"Load.stg"));
    openAtCall = IsWindow(hwnd) != FALSE;
  };
  bar->Run(GetParam());
  EXPECT_EQ(shell.started.size() + shell.calls.size(), 1u);
  EXPECT_EQ(savedAtCall, kAtCommand);
  EXPECT_TRUE(openAtCall);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), kAtCommand);
  // The bar going saves and closes the playlist, as every close of the bar
  // does, so the program ends.
  EXPECT_EQ(playlistClosed, 1);
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_P(EndingCommand, ThatCannotStartSaysSoAndLeavesTheBarOpen) {
  StartMoved();
  shell.result = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  bar->Run(GetParam());
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), kAtCommand);
  EXPECT_TRUE(bar->IsOpen());
  ASSERT_EQ(feedback.messages.size(), 1u);
  const auto& shown = feedback.messages[0];
  EXPECT_EQ(shown.title, L"Velmora");
  EXPECT_EQ(shown.icon, UINT{MB_ICONEXCLAMATION});
  // The command as it was handed over, and the system's own words.
  const std::wstring what = shell.started.empty() ? L"「Windows の終了」" : shell.started[0].first;
  EXPECT_NE(shown.text.find(what), std::wstring::npos) << Utf8(shown.text);
  EXPECT_NE(shown.text.find(L"ファイルが見つかりません"), std::wstring::npos) << Utf8(shown.text);
  EXPECT_NE(shown.text.find(L"0x80070002"), std::wstring::npos) << Utf8(shown.text);
}

INSTANTIATE_TEST_SUITE_P(Launcher, EndingCommand,
                         ::testing::Values(Command::mnuJustFastRestart, Command::mnuJustRestart,
                                           Command::mnuJustLogOff, Command::mnuJustShutDown, Command::mnuShutDown),
                         [](const ::testing::TestParamInfo<Command>& p) { return std::string(NameOf(p.param)); });

TEST_F(LauncherTest, AProgramThatCannotStartSaysSoAndChangesNothingElse) {
  StartWithLauncher();
  shell.result = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  bar->Run(Command::mnuScanDisk);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(L"Scandskw.exe"), std::wstring::npos);
  EXPECT_TRUE(bar->IsOpen());
  EXPECT_EQ(GetFileAttributesW(PathOf(L"Load.stg").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A code the system has no words for (Wine has none for this one) still
// reaches the user as its number.
TEST_F(LauncherTest, AShellObjectThatCannotBeMadeSaysSoWithItsCode) {
  StartWithLauncher();
  shell.result = REGDB_E_CLASSNOTREG;
  bar->Run(Command::mnuFileRun);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(L"「ファイル名を指定して実行」"), std::wstring::npos);
  EXPECT_NE(feedback.messages[0].text.find(L"0x80040154"), std::wstring::npos) << Utf8(feedback.messages[0].text);
}

FILETIME WriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

void SetWriteTime(const std::wstring& path, FILETIME t) {
  HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &t);
  CloseHandle(h);
}

// F7, F5, the icon and both menu items: each reaches its one command, and
// neither command touches the bar's file or the bar.
TEST_F(LauncherTest, SuspendAndScreenSaverLeaveTheBarAndItsFileAlone) {
  WriteFileBytes(PathOf(L"Load.stg"), kBefore);
  const FILETIME old{0x5A3C0000u, 0x01C0F2A8u};  // early 2001
  SetWriteTime(PathOf(L"Load.stg"), old);
  StartWithLauncher();
  SetWindowPos(bar->hwnd(), nullptr, 300, 767, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_F7, 1);
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_F5, 1);
  LeftClick(Inside(ControlId::Picture1));
  Choose(nullptr, L"サスペンド(&P)");
  Choose(nullptr, L"スクリーンセイバー起動(&S)");
  EXPECT_EQ(shell.calls, (std::vector<ShellMethod>(2, ShellMethod::Suspend)));
  EXPECT_EQ(windows.screenSaves, 3);
  EXPECT_TRUE(bar->IsOpen());
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), kBefore);
  const FILETIME now = WriteTime(PathOf(L"Load.stg"));
  EXPECT_EQ(now.dwLowDateTime, old.dwLowDateTime);
  EXPECT_EQ(now.dwHighDateTime, old.dwHighDateTime);
}

TEST_F(LauncherTest, F7ReachesTheLaunchersSuspendWithItsMessageOnFailure) {
  StartWithLauncher();
  shell.result = E_NOTIMPL;
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_F7, 1);
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(L"「サスペンド」"), std::wstring::npos);
  EXPECT_TRUE(bar->IsOpen());
}

}  // namespace
}  // namespace velmora::testing
