// The settings room on a real bar: its menu entries, the start-up clean-ups
// (through the recording fakes) and the Startup shortcut (in the private prefix).
#include <windows.h>
#include <objbase.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include "bar_fixture.h"
#include "launcher/launcher_win.h"
#include "settings/settings_and_startup_win.h"

namespace velmora::testing {
namespace {

// StartWithRoom is called by the tests and not by a SetUp, because the start-up actions run inside
// it: a test that needs a "Setting" or a playlist file must write it first.
class SettingsRoomTest : public BarTest {
 protected:
  void TearDown() override {
    // The room and the launcher were built on the bar, so they go before the base class takes down
    // what they refer to.
    room.reset();
    launcher.reset();
    BarTest::TearDown();
  }
  // The bar's start with the room plugged in, as the program runs it.
  void StartWithRoom() {
    files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
    bar = std::make_unique<Form1>(services, *files, NumberFormat{}, 96);
    // The room and the launcher have to be attached before the bar loads. The clean-ups run during
    // the start, and a launcher made later would miss them.
    room = std::make_unique<SettingsAndStartup>(*bar, services, *files, NumberFormat{}, shortcut);
    launcher = std::make_unique<Launcher>(*bar, services);  // the clean-ups are its commands
    ASSERT_TRUE(bar->Create());
    bar->Load();
  }
  // A folder of its own keeps the room's shortcut out of the user's Startup folder, which is where
  // a default-built one writes.
  Win32StartupShortcut shortcut{L"Z:\\nowhere"};
  std::unique_ptr<SettingsAndStartup> room;
  std::unique_ptr<Launcher> launcher;
};

TEST_F(SettingsRoomTest, TheMenuOpensTheDialogModelessAndAgainOnlyToTheFront) {
  StartWithRoom();
  bar->Run(Command::mnuShowSetting);
  Setting* dialog = room->SettingDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(GetWindow(dialog->hwnd(), GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
  const HWND first = dialog->hwnd();
  // The typed text and the changed file set up the check: if the second command reloaded the
  // dialog, the field would read "from the file" and the typed text would be lost.
  SetWindowTextW(dialog->ControlOf(SettingControl::ELmessageTXT), L"typed");
  // The message is the second line of the file, after an empty first one.
  WriteFileBytes(PathOf(L"Setting"), "\r\nfrom the file\r\n");
  bar->Run(Command::mnuShowSetting);
  EXPECT_EQ(room->SettingDialog()->hwnd(), first);
  wchar_t text[64] = {};
  GetWindowTextW(dialog->ControlOf(SettingControl::ELmessageTXT), text, 64);
  EXPECT_STREQ(text, L"typed");
  EXPECT_EQ(GetForegroundWindow(), first);
  // Closed, it opens anew and reads the file.
  SendMessageW(first, WM_CLOSE, 0, 0);
  bar->Run(Command::mnuShowSetting);
  GetWindowTextW(room->SettingDialog()->ControlOf(SettingControl::ELmessageTXT), text, 64);
  EXPECT_STREQ(text, L"from the file");
}

// The third line of "Setting" turns on emptying the bin, the fourth clearing the recent documents,
// which also beeps once, and the fifth deleting the playlist file. The counts are how often each
// recording fake was called.
struct StartupCase {
  const char* name;
  const char* file;  // nullptr: no "Setting"
  bool playlist;     // a "playlist.stg" is there at the start
  int bins, recents, beeps;
  bool playlistAfter;
};

class StartupActionsTable : public SettingsRoomTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupActionsTable, RunAsTheFileSays) {
  const StartupCase& c = GetParam();
  if (c.file) WriteFileBytes(PathOf(L"Setting"), c.file);
  if (c.playlist) WriteFileBytes(PathOf(L"playlist.stg"), "title\r\nC:\\a.mp3\r\n");
  StartWithRoom();
  EXPECT_EQ(shell.recycleBinEmptied, c.bins);
  // The owner is recorded by the call itself, so it means something only when the bin was emptied.
  if (c.bins) EXPECT_EQ(shell.recycleBinOwner, bar->hwnd());
  EXPECT_EQ(shell.recentCleared, c.recents);
  EXPECT_EQ(feedback.beeps, c.beeps);
  EXPECT_EQ(GetFileAttributesW(PathOf(L"playlist.stg").c_str()) != INVALID_FILE_ATTRIBUTES, c.playlistAfter);
  EXPECT_TRUE(feedback.messages.empty());
}

// A switch is on only when its line reads as the number 1: " 1", "1.0" and "1 " count, while 2 and
// 0.6 do not, so nothing is rounded up. A line that is no number, or is empty or missing, ends the
// reading, but switches before it still act. In EmptyLineStops the bin is emptied from line three,
// yet the 1 on line five does not delete the playlist.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupActionsTable,
    ::testing::Values(StartupCase{"NoFile", nullptr, true, 0, 0, 0, true},
                      StartupCase{"BinAndPlaylist", "pw\r\nm\r\n1\r\n0\r\n1\r\n", true, 1, 0, 0, false},
                      StartupCase{"RecentBeepsOnce", "pw\r\nm\r\n0\r\n1\r\n0\r\n", true, 0, 1, 1, true},
                      StartupCase{"BadThirdLine", "pw\r\nm\r\nabc\r\n1\r\n1\r\n", true, 0, 0, 0, true},
                      StartupCase{"GreyedIsOff", "pw\r\nm\r\n2\r\n0\r\n0\r\n", true, 0, 0, 0, true},
                      StartupCase{"NoPlaylistToDelete", "pw\r\nm\r\n0\r\n0\r\n1\r\n", false, 0, 0, 0, false},
                      StartupCase{"TwoLines", "pw\r\nm\r\n", true, 0, 0, 0, true},
                      StartupCase{"OnForms", "pw\r\nm\r\n 1\r\n1.0\r\n1 \r\n", true, 1, 1, 1, false},
                      StartupCase{"OffForms", "pw\r\nm\r\n0\r\n2\r\n0.6\r\n", true, 0, 0, 0, true},
                      StartupCase{"EmptyLineStops", "pw\r\nm\r\n1\r\n\r\n1\r\n", true, 1, 0, 0, true},
                      StartupCase{"MissingLine", "pw\r\nm\r\n1\r\n1\r\n", true, 1, 1, 1, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsRoomTest, TheStartupTargetIsTheProgramFolderAndTheExesName) {
  // No bar is needed: the folder comes from the files object and the name from the running
  // program.
  files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
  // This test program's own name, not "velmora".
  EXPECT_EQ(StartupTarget(*files), folder + L"\\velmora_win_tests.exe");
}

// A link that cannot be read comes back with these defaults, so a test comparing the target fails
// on an empty text.
struct Link {
  std::wstring target, description, arguments, icon;
  WORD hotkey = 0;
};

Link ReadLink(const std::wstring& path) {
  Link out;
  // COM must already be initialised on this thread, since nothing here does it.
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return out;
  IPersistFile* file = nullptr;
  link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (file && SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
    wchar_t buf[MAX_PATH] = {};
    // The raw path is the target as it was stored, with environment variables left unexpanded.
    link->GetPath(buf, MAX_PATH, nullptr, SLGP_RAWPATH);
    out.target = buf;
    // Emptied before each getter, so that one which writes nothing yields an empty text and not
    // the field read before it.
    buf[0] = 0;
    link->GetDescription(buf, MAX_PATH);
    out.description = buf;
    buf[0] = 0;
    link->GetArguments(buf, MAX_PATH);
    out.arguments = buf;
    buf[0] = 0;
    int index = 0;
    link->GetIconLocation(buf, MAX_PATH, &index);
    out.icon = buf;
    link->GetHotkey(&out.hotkey);
  }
  // QueryInterface took a reference of its own, so both pointers have to be released.
  if (file) file->Release();
  link->Release();
  return out;
}

TEST_F(SettingsRoomTest, TheShortcutIsWrittenTwiceTheSame) {
  Win32StartupShortcut inFolder(folder);
  const std::wstring target = folder + L"\\velmora.exe";
  ASSERT_TRUE(inFolder.Register(target));
  const Link first = ReadLink(PathOf(L"Velmora.lnk"));
  EXPECT_EQ(first.target, target);
  // The low byte is the key, 0x53 for S. The high byte is the modifiers, 0x02 for Ctrl plus 0x04
  // for Alt, which makes 0x06.
  EXPECT_EQ(first.hotkey, 0x0653);  // Ctrl+Alt+S
  EXPECT_EQ(first.icon, L"");
  EXPECT_EQ(first.description, L"");
  // The second call finds the link already there and has to leave the same fields behind.
  ASSERT_TRUE(inFolder.Register(target));
  const Link second = ReadLink(PathOf(L"Velmora.lnk"));
  EXPECT_EQ(second.target, first.target);
  EXPECT_EQ(second.hotkey, first.hotkey);
  EXPECT_EQ(second.icon, first.icon);
}

TEST_F(SettingsRoomTest, AnExistingShortcutKeepsItsOwnFields) {
  const std::wstring path = PathOf(L"Velmora.lnk");
  {
    IShellLinkW* link = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                           reinterpret_cast<void**>(&link))));
    // Every field set here differs from what Register leaves in a new link, so each one shows
    // whether it was kept or replaced.
    link->SetPath(L"C:\\windows\\notepad.exe");
    link->SetDescription(L"わたしの説明");
    link->SetArguments(L"/x");
    link->SetIconLocation(L"C:\\windows\\notepad.exe", 0);
    IPersistFile* file = nullptr;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    ASSERT_TRUE(SUCCEEDED(file->Save(path.c_str(), TRUE)));
    // Both references are dropped before Register runs, so it works from the saved file alone.
    file->Release();
    link->Release();
  }
  ASSERT_TRUE(Win32StartupShortcut(folder).Register(folder + L"\\velmora.exe"));
  const Link after = ReadLink(path);
  EXPECT_EQ(after.target, folder + L"\\velmora.exe");
  EXPECT_EQ(after.description, L"わたしの説明");
  EXPECT_EQ(after.arguments, L"/x");
  // The icon is the exception: Register clears it, along with replacing the target and the hotkey,
  // while the description and arguments stay.
  EXPECT_EQ(after.icon, L"");
  EXPECT_EQ(after.hotkey, 0x0653);
}

TEST_F(SettingsRoomTest, TheUsersStartupFolderIsThePrefixs) {
  const auto startup = StartupFolder();
  ASSERT_TRUE(startup);
  const std::wstring link = *startup + L"\\Velmora.lnk";
  // A link left by an earlier run would let the check below pass without Register having written
  // anything.
  DeleteFileW(link.c_str());
  ASSERT_TRUE(Win32StartupShortcut().Register(L"C:\\velmora\\velmora.exe"));
  EXPECT_EQ(ReadLink(link).target, L"C:\\velmora\\velmora.exe");
  // Removed again so that nothing stays behind in the real Startup folder of the prefix.
  DeleteFileW(link.c_str());
}

}  // namespace
}  // namespace velmora::testing
