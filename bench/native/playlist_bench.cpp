// Loading and saving a 10 000-entry playlist: the line file plus pairing
// titles with paths, the work done when the playlist window opens or closes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/line_file.h"
#include "music/playlist_rules.h"
#include "support/iconv_codec.h"
#include "support/posix_file_system.h"
#include "support/scratch_dir.h"

namespace {

using velmora::LineFiles;
using velmora::PlaylistEntry;

// Times loading and saving separately, on real files in a scratch directory, once with text that
// CP932 holds and once with an entry outside it. Loading writes the file once up front, then reads
// and parses it in each pass. Saving builds its entries up front, then formats and writes them in
// each pass. A failed read or write ends the loop with an error.
constexpr int kPlaylistEntries = 10000;

std::vector<PlaylistEntry> LargePlaylist(bool outsideCodePage) {
  std::vector<PlaylistEntry> entries;
  entries.reserve(kPlaylistEntries);
  for (int i = 0; i < kPlaylistEntries; ++i) {
    const std::string n = std::to_string(i + 1);
    entries.push_back({"第" + n + "曲 月の光 ～ 表題のある小品-ドビュッシー",
                       "C:\\音楽\\クラシック\\アルバム" + std::to_string(i / 12) + "\\" + n +
                           " 月の光.mp3"});
  }
  // Only the last path grows, so both variants have the same number of entries.
  if (outsideCodePage) entries.back().path += " 한글";  // the file turns to UTF-8
  return entries;
}

void BM_PlaylistLoad(benchmark::State& state) {
  const velmora::test::ScratchDir dir;
  velmora::test::PosixFileSystem fs;
  const velmora::test::IconvCodec codec("CP932");
  const LineFiles files(fs, codec, dir.str());
  // Runs before the timing loop, so the write is not counted; on failure the function returns
  // before there is anything to read.
  if (!files.Write(velmora::kPlaylistFile,
                   velmora::FormatPlaylist(LargePlaylist(state.range(0) != 0)))) {
    state.SkipWithError("cannot write the playlist");
    return;
  }
  for (auto _ : state) {
    auto lines = files.Read(velmora::kPlaylistFile);
    if (!lines) {
      state.SkipWithError("read failed");
      break;
    }
    std::vector<PlaylistEntry> entries = velmora::ParsePlaylist(*lines);
    if (entries.size() != kPlaylistEntries) state.SkipWithError("entries lost");
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_PlaylistLoad)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlaylistSave(benchmark::State& state) {
  const velmora::test::ScratchDir dir;
  velmora::test::PosixFileSystem fs;
  const velmora::test::IconvCodec codec("CP932");
  const LineFiles files(fs, codec, dir.str());
  const std::vector<PlaylistEntry> entries = LargePlaylist(state.range(0) != 0);
  for (auto _ : state) {
    // Formatting happens inside the timed call, so the result covers turning entries into lines as
    // well as writing them.
    if (!files.Write(velmora::kPlaylistFile, velmora::FormatPlaylist(entries))) {
      state.SkipWithError("write failed");
      break;
    }
  }
}
BENCHMARK(BM_PlaylistSave)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
