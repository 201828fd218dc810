// What a drop of many files on the playlist costs: every file of a folder is
// opened in a probe player for its title, as the playlist does, `rounds` times.
// Usage: drop_probe_bench FOLDER [ROUNDS]
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench_util.h"
#include "platform/media_player_win.h"
#include "platform/wide_win.h"

namespace {

using velmora::bench::FilesIn;

// Opens each file of a folder in a single reused player, round after round, timing the open
// together with the title read. Ms converts each pair of counter readings, and the results collect
// in one vector in round order. The report then draws on that vector twice: per file across the
// rounds, and overall with the first open kept apart.
double Ms(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER freq) {
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(freq.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: drop_probe_bench FOLDER [ROUNDS]\n");
    return 2;
  }
  const std::vector<std::wstring> files = FilesIn(argv[1]);
  // Text that is not a number gives 0 and is raised to 1, so the per-file lists are never empty
  // and the division by rounds holds.
  const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 10;
  if (files.empty()) {
    std::fprintf(stderr, "no files in the folder\n");
    return 2;
  }
  OleInitialize(nullptr);
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  std::vector<double> times;
  int playable = 0, empty = 0, refused = 0;
  size_t titleBytes = 0;
  {
    // The enclosing braces destroy the player before OleUninitialize runs.
    velmora::DirectShowPlayer probe;
    for (int r = 0; r < rounds; ++r) {
      for (const std::wstring& f : files) {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        const bool opened = probe.SetFileName(velmora::Utf8(f));
        titleBytes += probe.GetMediaInfoString(velmora::kInfoTitle).size();
        QueryPerformanceCounter(&t1);
        times.push_back(Ms(t0, t1, freq));
        // Counting in the first round only makes the three counts add up to the number of files.
        if (r == 0) {
          if (!opened) ++refused;
          else if (probe.FileName().empty()) ++empty;
          else ++playable;
        }
      }
    }
  }
  OleUninitialize();
  // Per file, over the rounds: which kinds of file are slow.
  for (size_t i = 0; i < files.size(); ++i) {
    std::vector<double> own;
    // Each round fills files.size() slots in a row: with 3 files, file 1 has its times at 1, 4 and
    // 7.
    for (int r = 0; r < rounds; ++r) own.push_back(times[static_cast<size_t>(r) * files.size() + i]);
    std::sort(own.begin(), own.end());
    const std::string name = velmora::Utf8(files[i].substr(files[i].find_last_of(L'\\') + 1));
    std::printf("  %-24s median %7.1f ms, max %7.1f ms\n", name.c_str(), own[own.size() / 2], own.back());
  }
  const double first = times.front();
  std::vector<double> rest(times.begin() + 1, times.end());
  std::sort(rest.begin(), rest.end());
  double sum = 0;
  for (double t : rest) sum += t;
  const auto at = [&](double q) {
    // With 29 values, 0.9 gives index 26; the cap keeps a q of 1 inside the vector. One file in
    // one round leaves rest empty, hence the zeros.
    return rest.empty() ? 0.0 : rest[std::min(rest.size() - 1, static_cast<size_t>(q * static_cast<double>(rest.size())))];
  };
  std::printf("files %zu x %d rounds: %d playable, %d empty, %d refused, %zu title bytes\n", files.size(),
              rounds, playable, empty, refused, titleBytes / static_cast<size_t>(rounds));
  std::printf("first open %.1f ms; then mean %.1f ms, median %.1f ms, p90 %.1f ms, max %.1f ms\n", first,
              rest.empty() ? 0.0 : sum / static_cast<double>(rest.size()), at(0.5), at(0.9),
              rest.empty() ? 0.0 : rest.back());
  return 0;
}
