// "Load.stg" and the bar's place: any file gives a place and width that
// write and read back without a fault, and a bar that is moved comes wholly
// onto a monitor's work area (or, larger than it, to its top-left edge).
#include <cstring>

#include "bar/window_state.h"
#include "fuzz_input.h"

namespace {
// Screen coordinates as far out as a saved place can put them.
int Coordinate(velmora::fuzz::Input& in) {
  std::uint32_t raw = 0;
  for (int i = 0; i < 4; ++i) raw = raw << 8 | in.Byte();
  std::int32_t value;
  std::memcpy(&value, &raw, sizeof value);
  return value % (1 << 28);
}

velmora::ScreenRect Rect(velmora::fuzz::Input& in) {
  velmora::ScreenRect r;
  r.left = Coordinate(in);
  r.top = Coordinate(in);
  r.right = Coordinate(in);
  r.bottom = Coordinate(in);
  return r;
}

bool Proper(const velmora::ScreenRect& r) { return r.left < r.right && r.top < r.bottom; }

// On one axis: inside the area, or longer than it and starting at its start.
bool Fits(int low, int high, int areaLow, int areaHigh) {
  if (high - low > areaHigh - areaLow) return low == areaLow;
  return low >= areaLow && high <= areaHigh;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  fuzz::Input in(data, size);
  const NumberFormat fmt = fuzz::FormatFor(in.Byte());
  const std::uint8_t flags = in.Byte();

  // Up to four monitors and a bar.
  std::vector<MonitorArea> monitors(flags >> 6);
  bool proper = true;
  for (MonitorArea& m : monitors) {
    m.monitor = Rect(in);
    m.work = Rect(in);
    proper = proper && Proper(m.monitor) && Proper(m.work);
  }
  const ScreenRect bar = Rect(in);
  // The logo: the client area's first 24 x 24 pixels, inside a 1 px border.
  const ScreenRect logo{bar.left + 1, bar.top + 1, bar.left + 25, bar.top + 25};
  if (const auto place = PlaceOnScreen(bar, logo, monitors); place && proper && Proper(bar)) {
    const ScreenRect moved{place->x, place->y, place->x + (bar.right - bar.left), place->y + (bar.bottom - bar.top)};
    bool onOne = false;
    for (const MonitorArea& m : monitors)
      onOne = onOne || (Fits(moved.left, moved.right, m.work.left, m.work.right) &&
                        Fits(moved.top, moved.bottom, m.work.top, m.work.bottom));
    fuzz::Require(onOne);
  }

  std::optional<std::vector<std::string>> lines;
  if (!(flags & 1)) lines = DecodeLines(in.Rest(), fuzz::Cp932());
  const WindowState state = ParseWindowState(lines, fmt);
  const std::vector<std::string> written = FormatWindowState(state, fmt);
  fuzz::Require(written.size() == 3);
  ParseWindowState(DecodeLines(EncodeLines(written, fuzz::Cp932()), fuzz::Cp932()), fmt);
  return 0;
}
