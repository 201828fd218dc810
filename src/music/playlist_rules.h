#pragma once
// The playlist's own rules: its file, the title a dropped file is listed
// under, and which entry follows when a track ends.
#include <cstdint>
#include <functional>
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

// Indices and counts are 32-bit: a list of more than 32 767 entries plays through.
struct EndOfTrack {
  std::int32_t playIndex;             // PlayIndex afterwards
  std::optional<std::int32_t> next;   // the entry to start, if any
};

// At the end of a track: n entries, the index last started, the continuous-play switch.
EndOfTrack NextAfterEndOfTrack(std::int32_t count, std::int32_t playIndex, bool continuous);

// Entries that cannot be started in a row before continuous play gives up,
// so a list of files that are all gone does not spin.
inline constexpr int kFailuresBeforeStop = 3;

struct ContinuousRun {
  std::int32_t playIndex;                // PlayIndex afterwards
  std::optional<std::int32_t> started;   // the entry now playing
  std::vector<std::int32_t> skipped;     // entries that could not be started, in order
};

// The end-of-track rule with the entries that fail skipped: `start` tries to
// play entry i and says whether it plays. A skipped entry counts as started,
// so the one after it comes next; the run ends after kFailuresBeforeStop
// failures in a row.
ContinuousRun ContinueAfterEndOfTrack(std::int32_t count, std::int32_t playIndex, bool continuous,
                                      const std::function<bool(std::int32_t)>& start);

// How a title that was skipped is shown.
std::string SkippedTitle(std::string_view title);

}  // namespace velmora
