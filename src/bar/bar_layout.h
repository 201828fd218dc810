#pragma once
// The bar's controls as one table, front to back. Every control is drawn and
// hit-tested by the bar itself, so this table is the whole layout.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

enum class ControlId : std::uint8_t {
  Picture1, EL, CBC, Pic1, BGML, BGML2, LineL4, MLightL2, DummuLabel1, LL,
  PLightL4, PLightL1, PLightL3, PLightL2, MLightL4, MLightL1, LineL3, MusicL,
  DateL, LengthF, BGL1, LengthB, Panel1, MLightL3,
};
inline constexpr int kControlCount = 24;

enum class ControlKind : std::uint8_t { Picture, Label };
enum class Pointer : std::uint8_t { Default, Hand, Arrow };

enum class Art : std::uint8_t { None, ScreenSaver, Lock, Clip, Logo, NoteBlack, NoteBlue };

inline constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
         (static_cast<std::uint32_t>(b) << 16);
}
inline constexpr std::uint32_t kTransparent = 0xFFFFFFFFu;
inline constexpr std::uint32_t kLightGrey = Rgb(192, 192, 192);
inline constexpr std::uint32_t kGrey = Rgb(128, 128, 128);
inline constexpr std::uint32_t kDarkGrey = Rgb(64, 64, 64);
inline constexpr std::uint32_t kBlack = Rgb(0, 0, 0);
// A system colour resolved at paint time (the window colour).
inline constexpr std::uint32_t kSystemWindow = 0xFFFFFFFEu;

enum class Font : std::uint8_t { None, Date, Music };

struct ControlRow {
  ControlId id;
  const char* name;
  ControlKind kind;
  int left, top, width, height;  // twips, client area
  std::uint32_t back;            // fill colour or kTransparent
  Art art;
  const char* caption;           // UTF-8, labels only
  Font font;
  const char* tooltip;           // UTF-8; nullptr for none
  Pointer pointer;
};

extern const std::array<ControlRow, kControlCount> kBarControls;

const ControlRow& RowOf(ControlId id);

struct PixelRect {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A control's rectangle in client pixels at `dpi`.
PixelRect ControlRectPx(const ControlRow& row, int dpi);

// The frontmost control of `rows` under the client point, skipping the ones
// for which `hidden` says true; nullopt means the bar's own surface.
template <typename Rows, typename Hidden>
std::optional<ControlId> HitTest(const Rows& rows, int x, int y, int dpi, Hidden hidden) {
  for (const ControlRow& row : rows) {
    if (hidden(row.id)) continue;
    if (ControlRectPx(row, dpi).Contains(x, y)) return row.id;
  }
  return std::nullopt;
}

inline constexpr const char* kMusicLabelInitial = "VELMORA  -  BGM-Empty...";
inline constexpr const char* kDateLabelInitial = "VELMORA";

}  // namespace velmora
