#pragma once
// The playlist window's layout table: places and sizes in twips of its
// client area.

namespace velmora::playlist_layout {

struct Box {
  int left, top, width, height;
};

inline constexpr int kClientWidth = 4215, kClientHeight = 3195;
// The picture box that serves as the title bar; wider than the window on both sides.
inline constexpr Box kTitle{-240, 0, 4545, 320};
// The Exit label, placed inside Title.
inline constexpr Box kExitB{3960, 45, 375, 200};
inline constexpr Box kMusicList{83, 390, 4035, 2730};
// The drop's progress counter: from the middle of Title to this far left of Exit.
inline constexpr int kProgressGap = 90;

}  // namespace velmora::playlist_layout
