// Start-up from "Load.stg", the exit command, the version dialog, one instance.
#include "bar_fixture.h"
#include "platform/single_instance_win.h"
#include "settings/settings_and_startup_win.h"

namespace velmora::testing {
namespace {

// One start-up: the text put in "Load.stg" and what the bar must look like after it. The expected
// RECT is not a true rectangle, as its right and bottom hold a width and a height.
struct StateCase {
  const char* name;
  const char* file;  // nullptr: no file
  RECT expected;     // left, top, width, height in pixels
  Command ticked;
};

class StartsFromLoadStg : public BarTest, public ::testing::WithParamInterface<StateCase> {};

// The file has to be there before Start, which is when the bar reads its place. The last check
// makes a missing, short or garbled file a silent fallback rather than something the user is told
// about.
TEST_P(StartsFromLoadStg, AtItsPlaceAndMode) {
  const StateCase& c = GetParam();
  if (c.file) WriteFileBytes(PathOf(L"Load.stg"), c.file);
  Start();
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, c.expected.left);
  EXPECT_EQ(r.top, c.expected.top);
  // The window's size is taken from its edges, because the case keeps sizes where a RECT normally
  // keeps edges.
  EXPECT_EQ(r.right - r.left, c.expected.right);
  EXPECT_EQ(r.bottom - r.top, c.expected.bottom);
  EXPECT_TRUE(bar->Checked(c.ticked));
  EXPECT_TRUE(feedback.messages.empty());
}

// Lines are top, left, width in twips, 15 to a pixel: "-120, 45, 6525" gives top -8, left 3, width
// 435. The width picks the mode: 2055 is 137 px for compact, 3615 is 241 for normal, 390 is 26 for
// icon. A width of 2000 matches none and falls back to full. In BadLeft the top read before "abc"
// still counts (300 / 15 = 20), but the 2055 after it does not, so the bar comes up full.
// NegativeTop stays at -8 because part of the bar is still on the screen.
INSTANTIATE_TEST_SUITE_P(
    Bar, StartsFromLoadStg,
    ::testing::Values(StateCase{"NoFile", nullptr, {0, 0, 435, 26}, Command::mnuFullMode},
                      StateCase{"TopOnly", "300", {0, 20, 435, 26}, Command::mnuFullMode},
                      StateCase{"BadLeft", "300\r\nabc\r\n2055\r\n", {0, 20, 435, 26}, Command::mnuFullMode},
                      StateCase{"Compact", "0\r\n0\r\n2055\r\n", {0, 0, 137, 26}, Command::mnuCompactMode},
                      StateCase{"Normal", "0\r\n0\r\n3615\r\n", {0, 0, 241, 26}, Command::mnuNormalMode},
                      StateCase{"Icon", "0\r\n0\r\n390\r\n", {0, 0, 26, 26}, Command::mnuIconMode},
                      StateCase{"OddWidth", "0\r\n0\r\n2000\r\n", {0, 0, 435, 26}, Command::mnuFullMode},
                      StateCase{"NegativeTop", "-120\r\n45\r\n6525\r\n", {3, -8, 435, 26}, Command::mnuFullMode},
                      StateCase{"LfOnlyAndExtraLines", "30\n15\n2055\nmore\n", {1, 2, 137, 26},
                                Command::mnuCompactMode}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// A saved place that no monitor shows. The two flags say which edge of the work area the bar must
// end up against; false means the left or the top one.
struct OffScreenCase {
  const char* name;
  const char* file;
  int width;  // pixels
  Command ticked;
  bool right, bottom;  // standing at the work area's right or bottom edge
};

class StartsOffEveryMonitor : public BarTest, public ::testing::WithParamInterface<OffScreenCase> {};

// The width still selects the mode as usual; just the position is corrected.
TEST_P(StartsOffEveryMonitor, ComesUpOnTheNearestWorkAreaItsWidthKept) {
  const OffScreenCase& c = GetParam();
  WriteFileBytes(PathOf(L"Load.stg"), c.file);
  Start();
  // The work area is asked for at run time, so the expected place holds for whatever size the test
  // display has.
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const RECT r = WindowRect();
  EXPECT_EQ(r.right - r.left, c.width);
  EXPECT_EQ(r.bottom - r.top, 26);
  EXPECT_TRUE(bar->Checked(c.ticked));
  // Against the right or bottom edge the whole bar must fit inside, so its own size comes off: a
  // 435 px bar ends at work.right with its left at work.right - 435.
  EXPECT_EQ(r.left, c.right ? work.right - c.width : work.left);
  EXPECT_EQ(r.top, c.bottom ? work.bottom - 26 : work.top);
  EXPECT_TRUE(feedback.messages.empty());
}

// The places lie far outside a screen: 99999999 twips is 6666666 px, and -30000 with 90000 is top
// -2000, left 6000. The two axes are corrected separately, which AboveAndRight shows by going to
// the top edge and the right edge.
INSTANTIATE_TEST_SUITE_P(
    Bar, StartsOffEveryMonitor,
    ::testing::Values(OffScreenCase{"HandEdited99999999", "99999999\r\n99999999\r\n6525\r\n", 435,
                                    Command::mnuFullMode, true, true},
                      OffScreenCase{"AboveAndRight", "-30000\r\n90000\r\n390\r\n", 26, Command::mnuIconMode,
                                    true, false},
                      OffScreenCase{"FarLeft", "0\r\n-99999999\r\n2055\r\n", 137, Command::mnuCompactMode, false,
                                    false}),
    [](const ::testing::TestParamInfo<OffScreenCase>& info) { return std::string(info.param.name); });

// Runs two bars one after the other. The icon handle must be dead once its bar is gone, while the
// cursor handle must be the same for both.
TEST_F(BarTest, EachBarFreesItsBigIconAndAllShareTheProgramsCursors) {
  HCURSOR hand = nullptr;
  for (int round = 0; round < 2; ++round) {
    Start();
    const auto big = reinterpret_cast<HICON>(SendMessageW(bar->hwnd(), WM_GETICON, ICON_BIG, 0));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(big, &info));
    // GetIconInfo hands the caller copies of the bitmaps, so the test frees them itself. A
    // monochrome icon has no colour bitmap, hence the check on the next line.
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    // WM_SETCURSOR carries no coordinates, so the pointer is really moved onto EL before the
    // message is sent.
    POINT over = Inside(ControlId::EL);
    ClientToScreen(bar->hwnd(), &over);
    SetCursorPos(over.x, over.y);
    SendMessageW(bar->hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(bar->hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ASSERT_NE(GetCursor(), nullptr);
    if (round == 0) hand = GetCursor();
    else EXPECT_EQ(GetCursor(), hand) << "a second bar loads no cursor of its own";
    bar.reset();
    // GetIconInfo fails on a destroyed icon, which is how the test sees that the bar freed it.
    EXPECT_FALSE(GetIconInfo(big, &info)) << "round " << round;
  }
}

// The message is sent by hand, without any real change of display mode. Just the left edge has to
// move; 300 already lies within the work area and must stay.
TEST_F(BarTest, DisplayChangeBringsABarThatLostItsMonitorBack) {
  Start();
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  // Where a monitor to the right stood before it went.
  SetWindowPos(bar->hwnd(), nullptr, work.right + 500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(bar->hwnd(), WM_DISPLAYCHANGE, 24, MAKELPARAM(work.right, work.bottom));
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, work.right - 435);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.right - r.left, 435);
}

// The bar moves to left 300, top 767, so the file must read 767 * 15 = 11505, then 300 * 15 =
// 4500, with the compact width 2055 unchanged.
TEST_F(BarTest, ExitSavesThePlaceClosesThePlaylistAndTheBar) {
  WriteFileBytes(PathOf(L"Load.stg"), "0\r\n0\r\n2055\r\n");
  Start();
  SetWindowPos(bar->hwnd(), nullptr, 300, 767, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  int playlistClosed = 0;
  bar->onClosePlaylist = [&] { ++playlistClosed; };
  bar->Run(Command::mnuExit);
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "11505\r\n4500\r\n2055\r\n");
  // Exactly one call: the exit command and the closing of the bar must not each close the
  // playlist.
  EXPECT_EQ(playlistClosed, 1);
  EXPECT_FALSE(bar->IsOpen());
}

TEST_F(BarTest, ExitIntoAFolderThatCannotBeWrittenSaysSoAndStillEnds) {
  Start();
  // The program folder vanished: the save fails, the user is told, the bar ends.
  files = std::make_unique<LineFiles>(fs, codec, Utf8(folder + L"\\gone"));
  bar.reset();
  // Built by hand so that this bar saves through the files object aimed at the missing folder.
  bar = std::make_unique<Form1>(services, *files, NumberFormat{}, 96);
  ASSERT_TRUE(bar->Create());
  bar->Load();
  bar->Run(Command::mnuExit);
  // The count covers Load as well: finding no "Load.stg" there gives no message, and the failed
  // save gives one.
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(L"Load.stg"), std::wstring::npos);
  EXPECT_EQ(feedback.messages[0].icon, UINT{MB_ICONEXCLAMATION});
  EXPECT_FALSE(bar->IsOpen());
}

// The clean-up goes by the names of the program's own files, so notes.tmp has to survive, and the
// finished files beside the temporaries must keep their contents.
TEST_F(BarTest, TemporariesLeftByACutShortSaveGoOnceTheBarShows) {
  const std::wstring names[] = {L"Load.stg", L"Setting", L"ClipCopy.stg", L"playlist.stg"};
  for (const std::wstring& name : names) {
    WriteFileBytes(PathOf(name.c_str()), "whole\r\n");
    WriteFileBytes(PathOf((name + L".tmp").c_str()), "half a f");
  }
  WriteFileBytes(PathOf(L"notes.tmp"), "the user's");
  // Starts false, so the test also fails if onShown is never called.
  bool leftWhenShown = false;
  files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
  bar = std::make_unique<Form1>(services, *files, NumberFormat{}, 96);
  ASSERT_TRUE(bar->Create());
  // Set between Create and Load, because Load is what shows the bar and then clears the
  // temporaries. Setting.tmp still being there inside the callback proves that order.
  bar->onShown = [&] {
    leftWhenShown = IsWindowVisible(bar->hwnd()) &&
                    GetFileAttributesW(PathOf(L"Setting.tmp").c_str()) != INVALID_FILE_ATTRIBUTES;
  };
  bar->Load();
  EXPECT_TRUE(leftWhenShown) << "the bar shows first";
  for (const std::wstring& name : names) {
    EXPECT_EQ(GetFileAttributesW(PathOf((name + L".tmp").c_str()).c_str()), INVALID_FILE_ATTRIBUTES) << Utf8(name);
    EXPECT_EQ(ReadFileBytes(PathOf(name.c_str())), "whole\r\n") << Utf8(name);
  }
  EXPECT_EQ(ReadFileBytes(PathOf(L"notes.tmp")), "the user's");
}

// Both position lines change: top 20 becomes 300 and left 10 becomes 150, replacing 15 and 30.
TEST_F(BarTest, SavingKeepsTheOldFileWholeUntilTheNewOneIsComplete) {
  WriteFileBytes(PathOf(L"Load.stg"), "15\r\n30\r\n2055\r\n");
  Start();
  SetWindowPos(bar->hwnd(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(bar->SaveWindowState());
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "300\r\n150\r\n2055\r\n");
  // No temporary file is left behind.
  EXPECT_EQ(GetFileAttributesW(PathOf(L"Load.stg.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

void CloseByMessage(HWND dialog) { SendMessageW(dialog, WM_CLOSE, 0, 0); }
void CloseBySystemCommand(HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }
// In the last argument, bit 29 says that Alt is held and the low 1 is the repeat count.
void CloseByAltF4(HWND dialog) {
  // The system's close key: Alt+F4 goes through the default handling to SC_CLOSE.
  DefWindowProcW(dialog, WM_SYSKEYDOWN, VK_F4, (1 << 29) | 1);
}
// Destroying the window sends no WM_CLOSE, so the bar must be enabled again even when a close
// handler never runs.
void CloseByDestroy(HWND dialog) { DestroyWindow(dialog); }

// The settings room plugs the version dialog into the bar's menu.
class VersionDialog : public BarTest, public ::testing::WithParamInterface<void (*)(HWND)> {
 protected:
  // The room was built on the bar, the services and the files, so it goes before the base class
  // takes those down.
  void TearDown() override {
    room.reset();
    BarTest::TearDown();
  }
  // Asked of the room each time, so a test does not rely on the pointer from an earlier opening.
  FrmVersion* Dialog() const { return room->VersionDialog(); }
  Win32StartupShortcut shortcut{L"Z:\\nowhere"};
  std::unique_ptr<SettingsAndStartup> room;
};

TEST_P(VersionDialog, DisablesTheBarUntilItClosesAnyWay) {
  Start();
  room = std::make_unique<SettingsAndStartup>(*bar, services, *files, NumberFormat{}, shortcut);
  // Run returns while the dialog is still open. What makes it modal is the disabled bar, not a
  // message loop inside the call.
  bar->Run(Command::mnuVersion);
  FrmVersion* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_FALSE(IsWindowEnabled(bar->hwnd()));
  wchar_t caption[64] = {};
  GetWindowTextW(dialog->hwnd(), caption, 64);
  EXPECT_STREQ(caption, L"  Velmora のバージョン情報");
  EXPECT_EQ(dialog->VLabel(), L"1.0.7");
  // Owned by a hidden window of its own, not by the disabled bar.
  ASSERT_NE(GetWindow(dialog->hwnd(), GW_OWNER), nullptr);
  EXPECT_NE(GetWindow(dialog->hwnd(), GW_OWNER), bar->hwnd());
  EXPECT_FALSE(IsWindowVisible(GetWindow(dialog->hwnd(), GW_OWNER)));
  RECT client{};
  GetClientRect(dialog->hwnd(), &client);
  EXPECT_EQ(client.right, 235);  // 3525 x 960 twips
  EXPECT_EQ(client.bottom, 64);
  GetParam()(dialog->hwnd());
  // A way out may post its closing message instead of sending it, as Alt+F4 can, so the queue is
  // emptied before the result is checked.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
  // It opens again after it closed.
  bar->Run(Command::mnuVersion);
  EXPECT_TRUE(Dialog()->IsOpen());
  EXPECT_FALSE(IsWindowEnabled(bar->hwnd()));
  CloseByMessage(Dialog()->hwnd());
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, VersionDialog,
                         ::testing::Values(&CloseByMessage, &CloseBySystemCommand, &CloseByAltF4, &CloseByDestroy));

// Both holders live in this one process, and the first is still in scope when the second is made;
// otherwise the name would be free again.
TEST(SingleInstance, ASecondHolderInTheSessionIsNotFirst) {
  // A name of the test's own: a bar may be running in this session.
  const std::wstring name = L"Local\\Velmora.Test." + std::to_wstring(GetCurrentProcessId());
  SingleInstance first(name.c_str());
  ASSERT_TRUE(first.IsFirst());
  SingleInstance second(name.c_str());
  EXPECT_FALSE(second.IsFirst());
}

}  // namespace
}  // namespace velmora::testing
