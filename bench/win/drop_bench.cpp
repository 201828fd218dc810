// A drop of many files on a real playlist window, the old way against the
// way the window does it now, side by side in one process:
//   (old) the window's thread opens each file in turn in the full player
//         (RenderFile graph, audio renderer), reads its title and lists it,
//         the list's drawing held meanwhile; the drop is done when it returns;
//   (new) Playlist::AddDroppedFiles: the files are probed on worker threads
//         by the probe graph (no audio renderer) and listed in order as they
//         come; the drop is done when the last entry is listed.
// Passes run in the order old new new old, after a warm-up of both (the
// first graph of a process loads GStreamer), so a drift of the machine's load
// falls on both alike.
//   drop_bench FOLDER [PASSES_OF_EACH]
// With "stress", rounds of drops made while others are still probed, some
// ended by closing the window in the middle; any result but every file
// listed in order (or a clean close) fails the run:
//   drop_bench FOLDER stress [ROUNDS]
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "bench_util.h"
#include "fakes.h"
#include "music/playlist_rules.h"
#include "music/playlist_win.h"
#include "platform/ansi_codec_win.h"
#include "platform/file_system_win.h"
#include "platform/media_player_win.h"
#include "platform/media_probe_win.h"
#include "platform/wide_win.h"

namespace {

using velmora::bench::FilesIn;
using velmora::bench::NowMs;
using velmora::bench::Pump;

// Runs messages until `done`; false after `ms`.
template <class Done>
bool PumpUntil(Done done, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    Pump();
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
}

// The old handling of a drop, as the window did it on its own thread.
void OldDrop(velmora::Playlist& list, velmora::MediaPlayer& DMP, const std::vector<std::string>& paths) {
  SendMessageW(list.MusicListHandle(), WM_SETREDRAW, FALSE, 0);
  for (const std::string& path : paths) {
    if (!DMP.SetFileName(path)) break;
    const auto title = velmora::ClipTitle(DMP.GetMediaInfoString(velmora::kInfoTitle),
                                          DMP.GetMediaInfoString(velmora::kInfoAuthor),
                                          DMP.GetMediaInfoString(velmora::kInfoFileName));
    if (!title) break;
    list.Append({*title, path});
  }
  SendMessageW(list.MusicListHandle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list.MusicListHandle(), nullptr, TRUE);
  UpdateWindow(list.MusicListHandle());
}

struct Timing {
  double total = 0;       // drop to the last entry listed
  double firstEntry = 0;  // drop to the first entry listed
};

// The new handling: returns once the drop is listed, or after a minute.
Timing NewDrop(velmora::Playlist& list, const std::vector<std::string>& paths) {
  Timing t;
  const double t0 = NowMs();
  list.AddDroppedFiles(paths);
  PumpUntil(
      [&] {
        if (t.firstEntry == 0 && list.Count() > 0) t.firstEntry = NowMs() - t0;
        return !list.Dropping();
      },
      60000);
  t.total = NowMs() - t0;
  return t;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool ListedInOrder(const velmora::Playlist& list, const std::vector<std::string>& paths) {
  if (!list.IsOpen() || list.Count() != static_cast<int>(paths.size())) return false;
  for (int i = 0; i < list.Count(); ++i)
    if (list.Path(i) != paths[static_cast<size_t>(i)]) return false;
  return true;
}

struct Bench {
  velmora::testing::FakeWindowManager windows;
  velmora::testing::FakeShell shell;
  velmora::testing::FakeFeedback feedback;  // an unsupported file would show a message box
  velmora::Win32FileSystem fs;
  velmora::Win32AnsiCodec codec;
  velmora::Services services{windows, shell, feedback, fs, codec};
  int saves = 0;
  std::unique_ptr<velmora::Playlist> list;

  Bench() {
    velmora::PlaylistHost host;
    host.savePlaylist = [this] { ++saves; };
    list = std::make_unique<velmora::Playlist>(
        services, [] { return std::make_unique<velmora::DirectShowProbe>(); }, std::move(host));
  }
};

int Compare(const std::vector<std::string>& paths, int passes) {
  Bench b;
  velmora::Playlist& list = *b.list;
  if (!list.Open()) {
    std::fprintf(stderr, "drop_bench: the playlist window did not open\n");
    return 1;
  }
  Pump();
  velmora::DirectShowPlayer DMP;
  const std::vector<std::string> few(paths.begin(), paths.begin() + std::min<std::ptrdiff_t>(8, std::ssize(paths)));
  const double w0 = NowMs();
  OldDrop(list, DMP, few);
  list.Clear();
  NewDrop(list, few);
  list.Clear();
  const double warm = NowMs() - w0;

  std::vector<double> oldMs, newMs, newFirst;
  bool allListed = true;
  const auto passOld = [&] {
    list.Clear();
    Pump();
    const double t0 = NowMs();
    OldDrop(list, DMP, paths);
    oldMs.push_back(NowMs() - t0);
    DMP.SetFileName("");
    allListed = allListed && ListedInOrder(list, paths);
  };
  const auto passNew = [&] {
    list.Clear();
    Pump();
    const Timing t = NewDrop(list, paths);
    newMs.push_back(t.total);
    newFirst.push_back(t.firstEntry);
    allListed = allListed && ListedInOrder(list, paths);
  };
  for (int p = 0; p < passes; ++p) {
    passOld();
    passNew();
    passNew();
    passOld();
  }
  const double o = Median(oldMs), n = Median(newMs);
  std::printf("drop_bench: %zu files, %d pass(es) of each, order old new new old; warm-up %.0f ms\n", paths.size(),
              2 * passes, warm);
  std::printf("  listed every file in order each pass: %s; messages shown %zu\n", allListed ? "yes" : "NO",
              b.feedback.messages.size());
  std::printf("  old (player on the window's thread): median %7.0f ms, %5.1f ms/file\n", o,
              o / static_cast<double>(paths.size()));
  std::printf("  new (probes on workers):             median %7.0f ms, %5.1f ms/file; first entry after %.0f ms\n", n,
              n / static_cast<double>(paths.size()), Median(newFirst));
  std::printf("  ratio new/old: %.3f (target <= 0.25)\n", n / o);
  std::printf("  passes, ms: old");
  for (double v : oldMs) std::printf(" %.0f", v);
  std::printf("; new");
  for (double v : newMs) std::printf(" %.0f", v);
  std::printf("\n");
  list.Clear();
  return allListed && b.feedback.messages.empty() ? 0 : 1;
}

// Drops on top of drops, and closes in the middle of some.
int Stress(const std::vector<std::string>& paths, int rounds) {
  Bench b;
  velmora::Playlist& list = *b.list;
  int closedMidDrop = 0, drops = 0;
  const double t0 = NowMs();
  for (int r = 0; r < rounds; ++r) {
    if (!list.Open()) {
      std::fprintf(stderr, "drop_bench: the playlist window did not open in round %d\n", r);
      return 1;
    }
    // Three drops at once: a part, the rest, then all again.
    const size_t cut = paths.size() / 3 + static_cast<size_t>(r) % 7;
    const std::vector<std::string> head(paths.begin(), paths.begin() + static_cast<ptrdiff_t>(cut));
    const std::vector<std::string> tail(paths.begin() + static_cast<ptrdiff_t>(cut), paths.end());
    list.AddDroppedFiles(head);
    list.AddDroppedFiles(tail);
    list.AddDroppedFiles(paths);
    drops += 3;
    if (r % 3 == 2) {
      // Close once a few entries are in, at a different point each time.
      const int at = 1 + (r * 7) % static_cast<int>(paths.size());
      if (!PumpUntil([&] { return list.Count() >= at || !list.Dropping(); }, 60000)) {
        std::fprintf(stderr, "drop_bench: round %d hung before the close\n", r);
        return 1;
      }
      list.Close();
      ++closedMidDrop;
      continue;
    }
    if (!PumpUntil([&] { return !list.Dropping(); }, 60000)) {
      std::fprintf(stderr, "drop_bench: round %d hung with %d listed\n", r, list.Count());
      return 1;
    }
    std::vector<std::string> twice = paths;
    twice.insert(twice.end(), paths.begin(), paths.end());
    if (!ListedInOrder(list, twice)) {
      // Which file ended a drop, and how.
      int same = 0;
      while (list.IsOpen() && same < list.Count() && list.Path(same) == twice[static_cast<size_t>(same)]) ++same;
      std::fprintf(stderr,
                   "drop_bench: round %d listed %d entries, not the drops in order; window %s, %zu message(s); "
                   "first entry not as dropped: %d (%s)\n",
                   r, list.IsOpen() ? list.Count() : -1, list.IsOpen() ? "open" : "closed", b.feedback.messages.size(),
                   same, same < static_cast<int>(twice.size()) ? twice[static_cast<size_t>(same)].c_str() : "-");
      return 1;
    }
    list.Close();
  }
  std::printf("drop_bench stress: %d rounds, %d drops of %zu files queued three at a time, %d closed mid-drop: "
              "all listed in order, %.1f s\n",
              rounds, drops, paths.size(), closedMidDrop, (NowMs() - t0) / 1000);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: drop_bench FOLDER [PASSES_OF_EACH] | FOLDER stress [ROUNDS]\n");
    return 2;
  }
  std::wstring folder = argv[1];
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  const bool stress = argc > 2 && std::wstring(argv[2]) == L"stress";
  const std::vector<std::wstring> files = FilesIn(folder);
  if (files.empty()) {
    std::fprintf(stderr, "drop_bench: no files in the folder\n");
    return 2;
  }
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(velmora::Utf8(f));

  OleInitialize(nullptr);
  velmora::Window::SetQuitWhenLastCloses(false);
  const int rc = stress ? Stress(paths, argc > 3 ? std::max(1, _wtoi(argv[3])) : 30)
                        : Compare(paths, argc > 2 ? std::max(1, _wtoi(argv[2])) : 1);
  OleUninitialize();
  return rc;
}
