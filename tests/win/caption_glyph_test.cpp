// The caption buttons are drawn with glyphs of the Marlett symbol font; where
// the system lacks it, the close box shows the letter "r" in its place.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "settings/frm_version_win.h"

namespace velmora::testing {
namespace {

int CALLBACK CountFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM counted) {
  ++*reinterpret_cast<int*>(counted);
  return 1;
}

TEST(SystemFonts, MarlettIsARealFaceNotASubstitute) {
  HDC screen = GetDC(nullptr);
  LOGFONTW wanted{};
  wanted.lfCharSet = SYMBOL_CHARSET;
  wcscpy_s(wanted.lfFaceName, L"Marlett");
  int families = 0;
  EnumFontFamiliesExW(screen, &wanted, CountFamily, reinterpret_cast<LPARAM>(&families), 0);
  EXPECT_EQ(families, 1);

  HFONT marlett = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Marlett");
  ASSERT_NE(marlett, nullptr);
  HGDIOBJ old = SelectObject(screen, marlett);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(screen, LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  DeleteObject(marlett);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(std::wstring(face), L"Marlett");
  EXPECT_EQ(metrics.tmCharSet, SYMBOL_CHARSET);
}

// The pixels of the close glyph at the right end of a window's caption, in
// the button text colour, read from the screen.
struct Glyph {
  int width = 0, height = 0;
  std::vector<bool> ink;  // row by row
  bool At(int x, int y) const { return ink[static_cast<size_t>(y) * width + x]; }
};

Glyph CloseGlyphOf(HWND window) {
  TITLEBARINFO bar{sizeof bar};
  GetTitleBarInfo(window, &bar);
  const RECT& t = bar.rcTitleBar;
  const int h = t.bottom - t.top, w = h + 4, left = t.right - w;
  Glyph box;
  HDC screen = GetDC(nullptr);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  // The first paint may still be on its way.
  for (int attempt = 0; attempt < 40; ++attempt) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    std::vector<bool> all(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const COLORREF c = GetPixel(screen, left + x, t.top + y);
        const int off = std::abs(GetRValue(c) - GetRValue(text)) + std::abs(GetGValue(c) - GetGValue(text)) +
                        std::abs(GetBValue(c) - GetBValue(text));
        if (off >= 100) continue;  // the face, the caption, edge shading
        all[static_cast<size_t>(y) * w + x] = true;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
    if (maxX >= 0) {
      box.width = maxX - minX + 1, box.height = maxY - minY + 1;
      for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) box.ink.push_back(all[static_cast<size_t>(y) * w + x]);
      break;
    }
    Sleep(50);
  }
  ReleaseDC(nullptr, screen);
  return box;
}

std::string Picture(const Glyph& g) {
  std::string rows;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) rows += g.At(x, y) ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

TEST(CaptionButtons, TheCloseBoxOfATitledWindowIsACross) {
  HWND bar = CreateWindowExW(0, L"STATIC", L"bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  auto dialog = std::make_unique<FrmVersion>();
  ASSERT_TRUE(dialog->Open(bar));
  SetForegroundWindow(dialog->hwnd());
  const Glyph g = CloseGlyphOf(dialog->hwnd());
  dialog.reset();
  DestroyWindow(bar);

  // A cross: its two strokes meet in the middle, mirrored both ways; an "r"
  // is neither.
  ASSERT_GE(g.width, 4) << Picture(g);
  ASSERT_GE(g.height, 4) << Picture(g);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (!g.At(x, y)) continue;
      ASSERT_TRUE(g.At(g.width - 1 - x, y)) << "not mirrored left to right at " << x << "," << y << "\n" << Picture(g);
      ASSERT_TRUE(g.At(x, g.height - 1 - y)) << "not mirrored top to bottom at " << x << "," << y << "\n"
                                             << Picture(g);
    }
  }
  EXPECT_TRUE(g.At(0, 0) && g.At(g.width - 1, 0) && g.At(0, g.height - 1) && g.At(g.width - 1, g.height - 1))
      << Picture(g);
}

}  // namespace
}  // namespace velmora::testing
