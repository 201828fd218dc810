// "playlist.stg" and the playlist's rules: any file gives entries that save
// and load back the same; the end-of-track rule only ever names an entry.
#include <cstring>

#include "fuzz_input.h"
#include "music/playlist_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  fuzz::Input in(data, size);

  // The rules on indices and counts taken from the input.
  std::int32_t count = 0, playIndex = 0;
  const std::uint8_t head[8] = {in.Byte(), in.Byte(), in.Byte(), in.Byte(), in.Byte(), in.Byte(), in.Byte(), in.Byte()};
  std::memcpy(&count, head, 4);
  std::memcpy(&playIndex, head + 4, 4);
  const std::uint8_t flags = in.Byte();
  const bool continuous = (flags & 1) != 0;
  const EndOfTrack end = NextAfterEndOfTrack(count, playIndex, continuous);
  if (end.next) fuzz::Require(*end.next >= 0 && *end.next < count && end.playIndex == *end.next);
  const std::uint8_t failing = in.Byte();
  int tries = 0;
  const ContinuousRun run = ContinueAfterEndOfTrack(count, playIndex, continuous, [&](std::int32_t i) {
    fuzz::Require(i >= 0 && i < count);
    return ((failing >> (tries++ % 8)) & 1) == 0;
  });
  fuzz::Require(run.skipped.size() <= static_cast<std::size_t>(kFailuresBeforeStop));
  fuzz::Require(tries == static_cast<int>(run.skipped.size()) + (run.started ? 1 : 0));

  // The title of a dropped file.
  const std::string_view title = in.Piece(), author = in.Piece(), reported = in.Piece();
  if (const auto listed = ClipTitle(title, author, reported)) fuzz::Require(!listed->empty());

  // The file.
  const std::vector<PlaylistEntry> entries = ParsePlaylist(DecodeLines(in.Rest(), fuzz::Cp932()));
  bool plain = true;
  for (const PlaylistEntry& e : entries)
    if (e.title.find('\r') != std::string::npos || e.path.find('\r') != std::string::npos) plain = false;
  if (!plain) return 0;
  const std::vector<PlaylistEntry> back =
      ParsePlaylist(DecodeLines(EncodeLines(FormatPlaylist(entries), fuzz::Cp932()), fuzz::Cp932()));
  fuzz::Require(back.size() == entries.size());
  for (std::size_t i = 0; i < back.size(); ++i)
    fuzz::Require(back[i].title == entries[i].title && back[i].path == entries[i].path);
  return 0;
}
