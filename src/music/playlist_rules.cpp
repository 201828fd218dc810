#include "music/playlist_rules.h"

#include <cstddef>

#include "common/line_file.h"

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
  // A tag may hold a line break; listed as it is, it would split the saved
  // entry in two, so the playlist file refuses it.
  if (joined != "-") return LineBreaksToSpaces(joined);

  // Neither attribute: list the file under its own name. Text is UTF-8, so
  // a 0x5C byte is always a real "\", never half of a double-byte character.
  const std::size_t slash = reportedFileName.rfind('\\');
  const std::string_view name =
      slash == std::string_view::npos ? reportedFileName : reportedFileName.substr(slash + 1);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

EndOfTrack NextAfterEndOfTrack(std::int32_t count, std::int32_t playIndex, bool continuous) {
  // In 64 bits, so n - 1 and the step past the largest index cannot overflow.
  const std::int64_t n = count;
  std::int64_t index = playIndex;
  // Before the switch is read: the last entry ending always leaves -1, and
  // with an empty list (n - 1 == -1) an index of -1 simply stays -1.
  if (index == n - 1) index = -1;
  if (!continuous || n <= 1) return {static_cast<std::int32_t>(index), std::nullopt};
  ++index;
  // Past the end only after deletions; below 0 never in practice, but an
  // index that names no entry must not reach the lists.
  if (index >= n || index < 0) index = 0;
  const auto next = static_cast<std::int32_t>(index);
  return {next, next};
}

ContinuousRun ContinueAfterEndOfTrack(std::int32_t count, std::int32_t playIndex, bool continuous,
                                      const std::function<bool(std::int32_t)>& start) {
  ContinuousRun run{playIndex, std::nullopt, {}};
  for (;;) {
    const EndOfTrack step = NextAfterEndOfTrack(count, run.playIndex, continuous);
    run.playIndex = step.playIndex;
    if (!step.next) return run;
    if (start(*step.next)) {
      run.started = step.next;
      return run;
    }
    run.skipped.push_back(*step.next);
    if (run.skipped.size() >= static_cast<std::size_t>(kFailuresBeforeStop)) return run;
  }
}

std::string SkippedTitle(std::string_view title) {
  std::string shown = "【スキップ】";
  shown += title;
  return shown;
}

}  // namespace velmora
