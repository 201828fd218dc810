// The bar's size, place and controls as the window reports them.
#include "bar_fixture.h"

namespace velmora::testing {
namespace {

TEST(Platform, AnsiCodePageIsJapanese) { EXPECT_EQ(GetACP(), 932u); }

TEST_F(BarTest, FreshStartIsFullModeAtTheTopLeftCorner) {
  Start();
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 435);
  EXPECT_EQ(r.bottom - r.top, 26);
  RECT client{};
  GetClientRect(bar->hwnd(), &client);
  EXPECT_EQ(client.right, 433);  // one-pixel border on each side
  EXPECT_EQ(client.bottom, 24);
  EXPECT_TRUE(IsWindowVisible(bar->hwnd()));
  const LONG_PTR style = GetWindowLongPtrW(bar->hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_BORDER);
  EXPECT_FALSE(style & (WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME));  // no title bar, no resizing
  EXPECT_TRUE(GetWindowLongPtrW(bar->hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);  // no taskbar button
}

struct RectCase {
  ControlId id;
  int dpi;
  PixelRect expected;
};

class ControlRects : public BarTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(ControlRects, MatchTheTwipsTable) {
  const RectCase& c = GetParam();
  Start(c.dpi);
  const PixelRect r = bar->ControlRect(c.id);
  EXPECT_EQ(r.left, c.expected.left);
  EXPECT_EQ(r.top, c.expected.top);
  EXPECT_EQ(r.right, c.expected.right);
  EXPECT_EQ(r.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    At96And144Dpi, ControlRects,
    ::testing::Values(RectCase{ControlId::Pic1, 96, {0, 0, 24, 24}},
                      RectCase{ControlId::DateL, 96, {32, 7, 129, 18}},
                      RectCase{ControlId::LL, 96, {25, 0, 26, 25}},
                      RectCase{ControlId::BGML, 96, {144, 4, 161, 20}},
                      RectCase{ControlId::CBC, 96, {168, 4, 185, 20}},  // 65 twips rounds to 4 px
                      RectCase{ControlId::EL, 96, {192, 4, 209, 20}},
                      RectCase{ControlId::Picture1, 96, {216, 4, 233, 20}},
                      RectCase{ControlId::LineL4, 96, {240, 0, 241, 25}},
                      RectCase{ControlId::LengthB, 96, {248, 7, 425, 9}},
                      RectCase{ControlId::LengthF, 96, {248, 7, 249, 9}},
                      RectCase{ControlId::MusicL, 96, {248, 10, 425, 23}},
                      RectCase{ControlId::PLightL1, 96, {425, 4, 426, 21}},
                      RectCase{ControlId::Pic1, 144, {0, 0, 36, 36}},
                      RectCase{ControlId::DateL, 144, {48, 11, 194, 27}},  // 10.5 rounds away from zero
                      RectCase{ControlId::LL, 144, {38, 0, 40, 38}},
                      RectCase{ControlId::Picture1, 144, {324, 6, 350, 30}},
                      RectCase{ControlId::LengthB, 144, {372, 11, 638, 14}}),
    [](const ::testing::TestParamInfo<RectCase>& info) {
      return std::string(RowOf(info.param.id).name) + "At" + std::to_string(info.param.dpi);
    });

TEST_F(BarTest, ScalesWithTheScreenAt144Dpi) {
  Start(144);
  const RECT r = WindowRect();
  EXPECT_EQ(r.right - r.left, 653);  // 6525 twips at 10 twips a pixel
  EXPECT_EQ(r.bottom - r.top, 39);
  EXPECT_TRUE(bar->Checked(Command::mnuFullMode));
}

TEST_F(BarTest, PicturesLieOverLabelsAndTheFillOverTheTrack) {
  Start();
  // The topmost control at each point is the one the pointer reaches.
  auto hit = [&](POINT p) {
    return HitTest(kBarControls, p.x, p.y, 96, [](ControlId) { return false; });
  };
  // The 15-twip fill sits under the music frame's left edge; once wider it lies over the track.
  EXPECT_EQ(hit(Inside(ControlId::LengthF)), ControlId::PLightL2);
  auto rows = kBarControls;
  for (ControlRow& row : rows)
    if (row.id == ControlId::LengthF) row.width = 600;
  EXPECT_EQ(HitTest(rows, 260, 8, 96, [](ControlId) { return false; }), ControlId::LengthF);
  EXPECT_EQ(hit(POINT{300, 8}), ControlId::LengthB);
  EXPECT_EQ(hit(POINT{300, 15}), ControlId::DummuLabel1);   // over the music label
  EXPECT_EQ(hit(POINT{300, 22}), ControlId::MusicL);        // its bottom, not covered
  EXPECT_EQ(hit(POINT{100, 12}), ControlId::DateL);
  EXPECT_EQ(hit(POINT{100, 5}), ControlId::BGL1);
  EXPECT_EQ(hit(POINT{24, 10}), std::nullopt);  // bare surface between the logo and its separator
  EXPECT_EQ(hit(Inside(ControlId::BGML)), ControlId::BGML);
  EXPECT_EQ(HitTest(kBarControls, 150, 10, 96, [](ControlId id) { return id == ControlId::BGML; }),
            ControlId::BGML2);  // shows when the white note is hidden
}

}  // namespace
}  // namespace velmora::testing
