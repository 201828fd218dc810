// The launcher against the real services, inside the private Wine prefix and
// home only: a program really starts, the private recycle bin really
// empties, and a shell method Wine does not implement comes back at once.
// Never a power or session command, never the host's trash or recent list.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "launcher_fixture.h"
#include "private_shell.h"

namespace velmora::testing {
namespace {

class RealLauncherTest : public LauncherTest {
 protected:
  PrivateShell realShell;  // the real calls, power and session ones kept out
  Services real{windows, realShell, feedback, fs, codec};
};

std::set<HWND> NotepadWindows() {
  std::set<HWND> found;
  EnumWindows(
      [](HWND w, LPARAM out) -> BOOL {
        wchar_t cls[64] = {};
        GetClassNameW(w, cls, 64);
        if (lstrcmpiW(cls, L"Notepad") == 0 && IsWindowVisible(w)) reinterpret_cast<std::set<HWND>*>(out)->insert(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

void Pump(DWORD ms) {
  const DWORD until = GetTickCount() + ms;
  MSG msg;
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  } while (GetTickCount() < until);
}

// Waits up to 15 s for `count` Notepad windows that were not there before.
std::vector<HWND> WaitForNewNotepads(const std::set<HWND>& before, size_t count) {
  std::vector<HWND> fresh;
  for (int i = 0; i < 750 && fresh.size() < count; ++i) {
    Pump(20);
    fresh.clear();
    for (HWND w : NotepadWindows())
      if (!before.count(w)) fresh.push_back(w);
  }
  return fresh;
}

void CloseAndWait(HWND w) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
  PostMessageW(w, WM_CLOSE, 0, 0);
  if (process) {
    if (WaitForSingleObject(process, 5000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
    CloseHandle(process);
  }
}

TEST_F(RealLauncherTest, NotepadStartsANewProcessShownNormalEachTimeItIsChosen) {
  StartWithLauncher(real);
  const std::set<HWND> before = NotepadWindows();
  Choose(L"Windowsアプリケーション", L"メモ帳(&N)");
  Choose(L"Windowsアプリケーション", L"メモ帳(&N)");
  const std::vector<HWND> fresh = WaitForNewNotepads(before, 2);
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_EQ(fresh.size(), 2u);  // nothing looks for one that runs already
  std::set<DWORD> pids;
  for (HWND w : fresh) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    EXPECT_NE(pid, GetCurrentProcessId());
    pids.insert(pid);
    EXPECT_FALSE(IsIconic(w));
  }
  EXPECT_EQ(pids.size(), fresh.size());
  for (HWND w : fresh) CloseAndWait(w);
  EXPECT_TRUE(bar->IsOpen());
}

// Where Wine keeps the trash of the private home, as a Windows path; empty
// (and the test fails) when the home is not the build tree's own.
std::wstring PrivateTrashFiles() {
  wchar_t buf[1024] = {};
  std::wstring data;
  if (GetEnvironmentVariableW(L"XDG_DATA_HOME", buf, 1024)) {
    data = buf;
  } else if (GetEnvironmentVariableW(L"HOME", buf, 1024)) {
    data = std::wstring(buf) + L"/.local/share";
  }
  if (data.find(L"/build/wine/home") == std::wstring::npos) return {};
  std::replace(data.begin(), data.end(), L'/', L'\\');
  return L"Z:" + data + L"\\Trash\\files";
}

TEST_F(RealLauncherTest, TheRecycleBinItemEmptiesThePrivateTrash) {
  const std::wstring trash = PrivateTrashFiles();
  ASSERT_FALSE(trash.empty()) << "HOME is not the build tree's private home: not touching its trash";
  const std::wstring name = L"velmora-bin-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(GetTickCount()) + L".txt";
  const std::wstring file = folder + L"\\" + name;
  WriteFileBytes(file, "to the bin\r\n");
  std::wstring from = file + L'\0';  // the list ends with two nulls
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  ASSERT_EQ(SHFileOperationW(&op), 0);
  ASSERT_NE(GetFileAttributesW((trash + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES)
      << "the delete did not go to " << Utf8(trash);

  StartWithLauncher(real);
  Choose(L"便利機能", L"ごみ箱を空にする(&R)");
  EXPECT_EQ(GetFileAttributesW((trash + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_EQ(feedback.beeps, 0);
  // Emptying an empty bin is no news either.
  Choose(L"便利機能", L"ごみ箱を空にする(&R)");
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_TRUE(bar->IsOpen());
}

TEST_F(RealLauncherTest, AShellMethodWineRefusesComesBackAtOnceWithOneMessage) {
  StartWithLauncher(real);
  const DWORD start = GetTickCount();
  Choose(L"ウインドウ操作", L"上下に並べて表示(&H)");
  EXPECT_LT(GetTickCount() - start, 5000u);
  EXPECT_TRUE(bar->IsOpen());
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(L"「上下に並べて表示」"), std::wstring::npos);
  EXPECT_NE(feedback.messages[0].text.find(L"0x80004001"), std::wstring::npos) << Utf8(feedback.messages[0].text);
}

// The guard itself, called directly: it must never be the thing under test.
TEST(PrivateShellGuard, KeepsPowerSessionAndRecentListCallsFromTheSystem) {
  PrivateShell shell;
  for (const wchar_t* line : {L"rundll user.exe,ExitWindowsExec", L"rundll32 Shell32.dll,SHExitWindowsEx 2",
                              L"rundll32 Shell32.dll,SHExitWindowsEx 0", L"rundll32 Shell32.dll,SHExitWindowsEx 1"})
    EXPECT_EQ(shell.StartProcess(line, SW_SHOWMINNOACTIVE), E_ACCESSDENIED) << Utf8(line);
  EXPECT_EQ(shell.Call(ShellMethod::ShutdownWindows), E_ACCESSDENIED);
  EXPECT_EQ(shell.Call(ShellMethod::Suspend), E_ACCESSDENIED);
  shell.ClearRecentDocuments();
  EXPECT_EQ(shell.refused, 7);
  EXPECT_TRUE(HomeIsPrivate());
}

}  // namespace
}  // namespace velmora::testing
