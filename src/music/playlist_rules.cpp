#include "music/playlist_rules.h"

#include <cstddef>

namespace velmora {

std::vector<PlaylistEntry> ParsePlaylist(const std::vector<std::string>& lines) {
  std::vector<PlaylistEntry> entries;
  entries.reserve(lines.size() / 2);
  // A file cut short after a title leaves that title without a path: skip it.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    entries.push_back(PlaylistEntry{lines[i], lines[i + 1]});
  }
  return entries;
}

std::vector<std::string> FormatPlaylist(const std::vector<PlaylistEntry>& entries) {
  std::vector<std::string> lines;
  lines.reserve(2 * entries.size());
  for (const PlaylistEntry& entry : entries) {
    lines.push_back(entry.title);
    lines.push_back(entry.path);
  }
  return lines;
}

std::optional<std::string> ClipTitle(std::string_view title, std::string_view author,
                                     std::string_view reportedFileName) {
  std::string joined;
  joined.reserve(title.size() + 1 + author.size());
  joined += title;
  joined += '-';
  joined += author;
  if (joined != "-") return joined;

  // Neither attribute: list the file under its own name. Text is UTF-8, so
  // a 0x5C byte is always a real "\", never half of a double-byte character.
  const std::size_t slash = reportedFileName.rfind('\\');
  const std::string_view name =
      slash == std::string_view::npos ? reportedFileName : reportedFileName.substr(slash + 1);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

EndOfTrack NextAfterEndOfTrack(std::int16_t count, std::int16_t playIndex, bool continuous) {
  // In int, so n - 1 and the step past 32767 cannot overflow the 16-bit type.
  const int n = count;
  int index = playIndex;
  // Before the switch is read: the last entry ending always leaves -1, and
  // with an empty list (n - 1 == -1) an index of -1 simply stays -1.
  if (index == n - 1) index = -1;
  if (!continuous || n <= 1) return {static_cast<std::int16_t>(index), std::nullopt};
  ++index;
  // Past the end only after deletions; below 0 never in practice, but an
  // index that names no entry must not reach the lists.
  if (index >= n || index < 0) index = 0;
  const auto next = static_cast<std::int16_t>(index);
  return {next, next};
}

}  // namespace velmora
