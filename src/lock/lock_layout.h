#pragma once
// The lock window's controls as its layout table lists them, front to back,
// in twips relative to the client area. The pictures and the text box are
// windows of their own on the form, and a window always lies in front of the
// labels drawn on it: in front of MessageL, which reaches under the
// screen-saver icon, too.
#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

enum class LockControl : std::uint8_t {
  Pic1ICON, PassL, PasswordTxt, EL, Label1, MessageL, ScreanSverL, StatusL, DummyL,
};
inline constexpr int kLockControlCount = 9;

enum class LockKind : std::uint8_t { Picture, Label, TextBox };
enum class LockArt : std::uint8_t { None, Emblem, Keyhole, ScreenSaver };
enum class LockFont : std::uint8_t { Form, Gothic };  // the form's own, or ＭＳ ゴシック 9 pt

struct LockControlRow {
  LockControl id;
  const char* name;
  LockKind kind;
  int left, top, width, height;
  const char* caption;  // UTF-8; nullptr for none
  const char* tooltip;  // UTF-8; nullptr for none
  LockArt art;
  LockFont font;
  bool centred;  // text centred rather than left-aligned
  bool hand;     // the clickable icons' hand pointer
};

inline constexpr int kLockClientWidth = 6255;
inline constexpr int kLockClientHeight = 930;

extern const std::array<LockControlRow, kLockControlCount> kLockControls;

const LockControlRow& RowOf(LockControl id);

// Pictures and the text box, as against the labels.
bool IsWindowed(const LockControlRow& row);

// The front-most control under a client point in twips: the windowed ones
// in table order, then the labels in table order.
std::optional<LockControl> LockHitTest(double xTwips, double yTwips);

inline constexpr const char* kStatusWrongPassword = "パスワードが違います";
inline constexpr const char* kLockSettingsError =
    "エラーが発生しました　パスワードが設定されているか確認してください";

}  // namespace velmora
