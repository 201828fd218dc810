// The bar's place on a desktop of two monitors, laid out by the fake window
// manager: the primary at 0,0 and a smaller second one to its left, as the
// end-to-end tests' X server lays them out for Wine.
#include <functional>
#include <ostream>

#include "bar_fixture.h"

namespace velmora::testing {
namespace {

const MonitorArea kPrimary{{0, 0, 1280, 800}, {0, 0, 1280, 800}};
const MonitorArea kSecond{{-1024, 0, 0, 768}, {-1024, 0, 0, 768}};

// Left -6300 twips: all but the bar's last 15 pixels on the second monitor.
constexpr const char* kAcrossTheEdge = "4500\r\n-6300\r\n6525\r\n";

struct ChangeCase {
  const char* name;
  std::function<void(HWND)> send;  // what the system sends the bar on a change
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class MonitorChange : public BarTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(MonitorChange, BringsTheBarAcrossTheEdgeWhollyOntoThePrimaryOnceTheSecondGoes) {
  windows.monitors = {kPrimary, kSecond};
  WriteFileBytes(PathOf(L"Load.stg"), kAcrossTheEdge);
  Start();
  ASSERT_EQ(WindowRect().left, -420);
  GetParam().send(bar->hwnd());
  EXPECT_EQ(WindowRect().left, -420) << "its logo is on the second monitor: it stays";

  windows.monitors = {kPrimary};
  GetParam().send(bar->hwnd());
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.right - r.left, 435);
  EXPECT_EQ(r.bottom - r.top, 26);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, MonitorChange,
    ::testing::Values(ChangeCase{"DisplayChange",
                                 [](HWND bar) { SendMessageW(bar, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 800)); }},
                      ChangeCase{"WorkAreaChange",
                                 [](HWND bar) { SendMessageW(bar, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0); }},
                      // The system suggests the place the bar already has.
                      ChangeCase{"DpiChange",
                                 [](HWND bar) {
                                   RECT r{};
                                   GetWindowRect(bar, &r);
                                   SendMessageW(bar, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&r));
                                 }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(BarTest, AnotherSettingChangeLeavesTheBarWhereItIs) {
  windows.monitors = {kPrimary, kSecond};
  WriteFileBytes(PathOf(L"Load.stg"), kAcrossTheEdge);
  Start();
  windows.monitors = {kPrimary};
  SendMessageW(bar->hwnd(), WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
  EXPECT_EQ(WindowRect().left, -420);
}

TEST_F(BarTest, ATaskBarComingOverTheLogoMovesTheBarBelowIt) {
  windows.monitors = {kPrimary};
  WriteFileBytes(PathOf(L"Load.stg"), "-120\r\n1500\r\n6525\r\n");
  Start();
  ASSERT_EQ(WindowRect().top, -8);
  windows.monitors = {{kPrimary.monitor, {0, 40, 1280, 800}}};
  SendMessageW(bar->hwnd(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(WindowRect().top, 40);
  EXPECT_EQ(WindowRect().left, 100);
}

struct SavedCase {
  const char* name;
  std::vector<MonitorArea> monitors;
  const char* file;
  POINT shown;
  const char* saved;  // what the exit writes back
  friend void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }
};

class SavedPlace : public BarTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedPlace, ComesUpWithinReachAndTheExitWritesWhereItStood) {
  const SavedCase& c = GetParam();
  windows.monitors = c.monitors;
  WriteFileBytes(PathOf(L"Load.stg"), c.file);
  Start();
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, c.shown.x);
  EXPECT_EQ(r.top, c.shown.y);
  EXPECT_EQ(r.right - r.left, 435);
  bar->Run(Command::mnuExit);
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, SavedPlace,
    ::testing::Values(
        SavedCase{"AcrossTheEdgeWithBothMonitors", {kPrimary, kSecond}, kAcrossTheEdge, {-420, 300}, kAcrossTheEdge},
        SavedCase{"AcrossTheEdgeWithThePrimaryAlone", {kPrimary}, kAcrossTheEdge, {0, 300}, "4500\r\n0\r\n6525\r\n"},
        SavedCase{"WhollyOnTheSecond", {kPrimary, kSecond}, "7500\r\n-15000\r\n6525\r\n", {-1000, 500},
                  "7500\r\n-15000\r\n6525\r\n"},
        // Top -120: the logo's upper 7 rows above the screen, its middle on it.
        SavedCase{"PartlyAboveTheScreen", {kPrimary, kSecond}, "-120\r\n-3000\r\n6525\r\n", {-200, -8},
                  "-120\r\n-3000\r\n6525\r\n"},
        SavedCase{"OffTheSecondsTopWithThePrimaryAlone", {kPrimary}, "-120\r\n-3000\r\n6525\r\n", {0, 0},
                  "0\r\n0\r\n6525\r\n"}),
    [](const ::testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::testing
