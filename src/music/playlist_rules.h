#pragma once
// The playlist's own rules: its file, the title a dropped file is listed
// under, and which entry follows when a track ends.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr const char* kPlaylistFile = "playlist.stg";

struct PlaylistEntry {
  std::string title;  // as listed
  std::string path;   // full path
};

// Two lines an entry: title, then path. A title with no path after it is dropped.
std::vector<PlaylistEntry> ParsePlaylist(const std::vector<std::string>& lines);
std::vector<std::string> FormatPlaylist(const std::vector<PlaylistEntry>& entries);

// "title-author"; when both are empty, the last "\"-separated piece of the
// file name the player reports; nullopt when that is empty too (unsupported).
std::optional<std::string> ClipTitle(std::string_view title, std::string_view author,
                                     std::string_view reportedFileName);

struct EndOfTrack {
  std::int16_t playIndex;             // PlayIndex afterwards
  std::optional<std::int16_t> next;   // the entry to start, if any
};

// At the end of a track: n entries, the index last started, the continuous-play switch.
EndOfTrack NextAfterEndOfTrack(std::int16_t count, std::int16_t playIndex, bool continuous);

}  // namespace velmora
