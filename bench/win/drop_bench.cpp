// What adding dropped files to the playlist costs per file, against the least
// any program must do for one: TagLib's read of title and artist plus one
// DirectShow graph opened on the file and released.
//   (a) Playlist::AddDroppedFiles on a real playlist window with the real
//       DirectShow probe player, one call per file;
//   (b) per file: TagLib::FileRef + title/artist, then CoCreateInstance
//       FilterGraph + RenderFile + Release.
// Passes run in the order a b b a so that a drift of the machine's load
// falls on both alike; a warm-up pass comes first (the first graph of a
// process loads GStreamer). A last pass drops every file in one call.
// With "parts", more passes (a b c d g g d c b a) and two listings tell the
// list's share from the player's:
//   (c) DirectShowPlayer::SetFileName + the three strings, no window;
//   (d) as (b), but each graph is released when the next file opens, as the
//       player keeps its graph until then;
//   (e) listing alone: Playlist::Append of the same titles;
//   (f) as (e) with the list box's drawing off (WM_SETREDRAW) meanwhile;
//   (g) as (a) with the list box's drawing off during the pass.
// Usage: drop_bench FOLDER [PASSES_OF_EACH] [parts]
#include <windows.h>
#include <objbase.h>
#include <dshow.h>
#include <wrl/client.h>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "fakes.h"
#include "music/playlist_win.h"
#include "platform/ansi_codec_win.h"
#include "platform/file_system_win.h"
#include "platform/media_player_win.h"
#include "bench_util.h"
#include "platform/wide_win.h"

namespace {

using velmora::bench::FilesIn;
using velmora::bench::NowMs;

using Microsoft::WRL::ComPtr;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Messages the thread takes from its queue while `counting`: a wait inside
// a call that pumps shows here.
bool g_counting = false;
int g_retrieved = 0, g_paints = 0;
LRESULT CALLBACK CountMessages(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && wp == PM_REMOVE && g_counting) {
    ++g_retrieved;
    if (reinterpret_cast<const MSG*>(lp)->message == WM_PAINT) ++g_paints;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

struct Baseline {
  int tagged = 0;    // files with a title or an artist
  int rendered = 0;  // RenderFile S_OK
};

// Where the time of one bare open goes, ms.
struct Steps {
  double release = 0, tags = 0, render = 0;  // render: CoCreateInstance + RenderFile
};

// The least work for one file: its tags, then a graph built on it and
// dropped, or kept in `keep` until the next call when one is given.
void OpenBare(const std::wstring& path, Baseline& seen, ComPtr<IGraphBuilder>* keep = nullptr,
              Steps* steps = nullptr) {
  Steps st;
  double t = NowMs();
  if (keep) keep->Reset();
  const auto lap = [&t](double& into) {
    const double now = NowMs();
    into += now - t;
    t = now;
  };
  lap(st.release);
  std::string title, artist;
  {
    TagLib::FileRef ref(path.c_str(), false);
    if (!ref.isNull() && ref.tag()) {
      title = ref.tag()->title().to8Bit(true);
      artist = ref.tag()->artist().to8Bit(true);
    }
  }
  if (!title.empty() || !artist.empty()) ++seen.tagged;
  lap(st.tags);
  ComPtr<IGraphBuilder> graph;
  if (SUCCEEDED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                 reinterpret_cast<void**>(graph.GetAddressOf())))) {
    if (SUCCEEDED(graph->RenderFile(path.c_str(), nullptr))) ++seen.rendered;
  }
  lap(st.render);
  if (keep) *keep = std::move(graph);
  graph.Reset();
  lap(st.release);
  if (steps) *steps = st;
}

struct Stats {
  double median = 0, mean = 0, p90 = 0, min = 0, max = 0;
};

Stats StatsOf(std::vector<double> v) {
  Stats s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) sum += x;
  s.mean = sum / static_cast<double>(v.size());
  s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  s.p90 = v[std::min(v.size() - 1, v.size() * 9 / 10)];
  s.min = v.front();
  s.max = v.back();
  return s;
}

void PrintStats(const char* label, const Stats& s) {
  std::printf("  %-34s median %6.1f  mean %6.1f  p90 %6.1f  min %6.1f  max %6.1f ms/file\n", label, s.median,
              s.mean, s.p90, s.min, s.max);
}

// The copies are named NNN-<original name>: the kind is the original.
std::wstring KindOf(const std::wstring& path) {
  const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
  const size_t dash = name.find(L'-');
  return dash == std::wstring::npos ? name : name.substr(dash + 1);
}

}  // namespace

// The playlist window, the probes and the passes; COM is up around it.
int RunBench(const std::vector<std::wstring>& files, const std::vector<std::string>& paths, int passes, bool parts) {
  using namespace velmora;
  int rc = 0;
  testing::FakeWindowManager windows;
  testing::FakeShell shell;
  testing::FakeFeedback feedback;  // an unsupported file would show a message box
  Win32FileSystem fs;
  Win32AnsiCodec codec;
  Services services{windows, shell, feedback, fs, codec};
  int saves = 0;
  PlaylistHost host;
  host.savePlaylist = [&saves] { ++saves; };
  Playlist list(services, std::make_unique<DirectShowPlayer>(), std::move(host));
  if (!list.Open()) {
    std::fprintf(stderr, "drop_bench: the playlist window did not open\n");
    return 1;
  }
  Pump();

  // Warm-up: one file of each kind through both paths.
  const double w0 = NowMs();
  Baseline warm;
  std::vector<std::wstring> kinds;
  for (const auto& f : files) {
    const std::wstring kind = KindOf(f);
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
    kinds.push_back(kind);
    list.AddDroppedFiles({Utf8(f)});
    OpenBare(f, warm);
  }
  const double warmMs = NowMs() - w0;
  list.Clear();
  Pump();

  std::vector<double> a, b;
  // Per kind of file, for the table at the end.
  std::vector<std::vector<double>> aKind(kinds.size()), bKind(kinds.size());
  const auto kindOf = [&](size_t i) {
    return static_cast<size_t>(std::find(kinds.begin(), kinds.end(), KindOf(files[i])) - kinds.begin());
  };
  bool listedAll = true;
  Baseline seen;
  const auto passA = [&] {
    list.Clear();
    for (size_t i = 0; i < paths.size(); ++i) {
      const double t0 = NowMs();
      list.AddDroppedFiles({paths[i]});
      const double ms = NowMs() - t0;
      a.push_back(ms);
      aKind[kindOf(i)].push_back(ms);
    }
    if (!list.IsOpen() || list.Count() != static_cast<int>(paths.size())) listedAll = false;
    Pump();
  };
  const auto passB = [&] {
    seen = Baseline{};
    for (size_t i = 0; i < files.size(); ++i) {
      const double t0 = NowMs();
      OpenBare(files[i], seen);
      const double ms = NowMs() - t0;
      b.push_back(ms);
      bKind[kindOf(i)].push_back(ms);
    }
    Pump();
  };
  for (int p = 0; p < passes; ++p) {
    passA();
    passB();
    passB();
    passA();
  }
  // The parts, each a pass of its own over every file as above, in the
  // order a b c d g g d c b a.
  std::vector<double> pa, pb, c, d, e, f, g;
  std::vector<Steps> stepsB, stepsD;
  std::string passMeans;  // pass by pass, to show how much passes differ
  double redrawOnG = 0, redrawOn = 0;
  if (parts) {
    DirectShowPlayer probe;
    ComPtr<IGraphBuilder> keep;
    Baseline seenB, seenD;
    size_t bytes = 0;
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &CountMessages, nullptr, GetCurrentThreadId());
    const auto pass = [&](int way) {
      list.Clear();
      if (way == 4) SendMessageW(list.MusicListHandle(), WM_SETREDRAW, FALSE, 0);
      std::vector<double>& into = way == 0 ? pa : way == 1 ? pb : way == 2 ? c : way == 3 ? d : g;
      double sum = 0;
      for (size_t i = 0; i < paths.size(); ++i) {
        const double t0 = NowMs();
        Steps st;
        switch (way) {
          case 0:
            g_counting = true;
            list.AddDroppedFiles({paths[i]});
            g_counting = false;
            break;
          case 1:
            OpenBare(files[i], seenB, nullptr, &st);
            stepsB.push_back(st);
            break;
          case 2:
            probe.SetFileName(paths[i]);
            bytes += probe.GetMediaInfoString(kInfoTitle).size() + probe.GetMediaInfoString(kInfoAuthor).size() +
                     probe.GetMediaInfoString(kInfoFileName).size();
            break;
          case 3:
            OpenBare(files[i], seenD, &keep, &st);
            stepsD.push_back(st);
            break;
          default:
            list.AddDroppedFiles({paths[i]});
            break;
        }
        into.push_back(NowMs() - t0);
        sum += into.back();
      }
      if (way == 4) {
        const double r0 = NowMs();
        SendMessageW(list.MusicListHandle(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list.MusicListHandle(), nullptr, TRUE);
        UpdateWindow(list.MusicListHandle());
        redrawOnG += NowMs() - r0;
      }
      char line[32];
      std::snprintf(line, sizeof line, " %c %.1f", "abcdg"[way], sum / static_cast<double>(paths.size()));
      passMeans += line;
      probe.SetFileName("");
      keep.Reset();
      Pump();
    };
    for (int way : {0, 1, 2, 3, 4, 4, 3, 2, 1, 0}) pass(way);
    if (hook) UnhookWindowsHookEx(hook);

    // What listing costs once the title is known: the list box's share.
    std::vector<std::string> titles;
    for (int i = 0; i < list.Count(); ++i) titles.push_back(list.Title(i));
    list.Clear();
    for (size_t i = 0; i < paths.size(); ++i) {
      const double t0 = NowMs();
      list.Append({titles[i], paths[i]});
      e.push_back(NowMs() - t0);
    }
    Pump();
    // The same with the list box's drawing held off, as WM_SETREDRAW does.
    list.Clear();
    SendMessageW(list.MusicListHandle(), WM_SETREDRAW, FALSE, 0);
    for (size_t i = 0; i < paths.size(); ++i) {
      const double t0 = NowMs();
      list.Append({titles[i], paths[i]});
      f.push_back(NowMs() - t0);
    }
    const double r0 = NowMs();
    SendMessageW(list.MusicListHandle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list.MusicListHandle(), nullptr, TRUE);
    UpdateWindow(list.MusicListHandle());
    redrawOn = NowMs() - r0;
    Pump();
    if (bytes == 0 || seenB.rendered != 2 * static_cast<int>(files.size()) ||
        seenD.rendered != 2 * static_cast<int>(files.size()) || list.Count() != static_cast<int>(paths.size()))
      rc = 1;
  }
  // Titles as listed by the last pass, a few of them.
  std::vector<std::string> sample;
  for (int i = 0; i < std::min(list.Count(), static_cast<int>(kinds.size())); ++i) sample.push_back(list.Title(i));

  // The drop as the window handles it: every file in one call.
  list.Clear();
  const double d0 = NowMs();
  list.AddDroppedFiles(paths);
  const double oneCall = NowMs() - d0;
  const int listedOneCall = list.IsOpen() ? list.Count() : -1;
  Pump();

  const Stats sa = StatsOf(a), sb = StatsOf(b);
  std::printf("drop_bench: %zu files (%zu kinds), %d pass(es) of each, order a b b a\n", files.size(),
              kinds.size(), 2 * passes);
  std::printf("  warm-up (one file of each kind, both ways): %.0f ms\n", warmMs);
  std::printf("  (a) listed %s; (b) %d/%zu rendered, %d/%zu with tags; messages shown %zu\n",
              listedAll ? "every file each pass" : "NOT every file", seen.rendered, files.size(), seen.tagged,
              files.size(), feedback.messages.size());
  std::printf("  titles:");
  for (const auto& t : sample) std::printf(" [%s]", t.c_str());
  std::printf("\n");
  PrintStats("(a) AddDroppedFiles, per file", sa);
  PrintStats("(b) TagLib + graph open, per file", sb);
  std::printf("  ratio a/b: median %.2f, mean %.2f (target <= 1.5)\n", sa.median / sb.median, sa.mean / sb.mean);
  if (parts) {
    std::printf("  parts, a pass of each in the order a b c d g g d c b a:\n");
    PrintStats("(a) AddDroppedFiles", StatsOf(pa));
    std::printf("      inside those calls the thread took %d messages from its queue, %d of them WM_PAINT\n",
                g_retrieved, g_paints);
    PrintStats("(g) as (a), list's drawing off", StatsOf(g));
    std::printf("      and %.1f ms a pass to turn drawing back on and paint the list\n", redrawOnG / 2);
    PrintStats("(b) TagLib + graph open", StatsOf(pb));
    PrintStats("(c) the probe player alone", StatsOf(c));
    PrintStats("(d) as (b), release at next file", StatsOf(d));
    std::printf("  ratio a/b here: median %.2f, mean %.2f\n", StatsOf(pa).median / StatsOf(pb).median,
                StatsOf(pa).mean / StatsOf(pb).mean);
    std::printf("  mean of each pass, ms/file:%s\n", passMeans.c_str());
    const auto steps = [](const char* label, const std::vector<Steps>& v) {
      std::vector<double> rel, tags, render;
      for (const Steps& st : v) {
        rel.push_back(st.release);
        tags.push_back(st.tags);
        render.push_back(st.render);
      }
      std::printf("  %-34s release %5.1f  tags %5.1f  graph+RenderFile %5.1f ms (means)\n", label,
                  StatsOf(rel).mean, StatsOf(tags).mean, StatsOf(render).mean);
    };
    steps("(b) steps", stepsB);
    steps("(d) steps", stepsD);
    PrintStats("(e) then Playlist::Append alone", StatsOf(e));
    std::printf("      Append: entries 1-10 median %.2f ms, entries 21-%zu median %.2f ms\n",
                StatsOf({e.begin(), e.begin() + std::min<ptrdiff_t>(10, std::ssize(e))}).median, e.size(),
                StatsOf({e.begin() + std::min<ptrdiff_t>(20, std::ssize(e)), e.end()}).median);
    PrintStats("(f) Append, WM_SETREDRAW off", StatsOf(f));
    std::printf("      and %.1f ms to turn drawing back on and paint the list\n", redrawOn);
  }
  std::printf("  one call with all %zu files: %.0f ms, %.1f ms/file, %d listed\n", paths.size(), oneCall,
              oneCall / static_cast<double>(paths.size()), listedOneCall);
  std::printf("  by kind, median a / median b, ms:\n");
  for (size_t k = 0; k < kinds.size(); ++k)
    std::printf("    %-20s %6.1f / %6.1f\n", Utf8(kinds[k]).c_str(), StatsOf(aKind[k]).median, StatsOf(bKind[k]).median);
  if (!listedAll || listedOneCall != static_cast<int>(paths.size()) || !feedback.messages.empty()) rc = 1;
  list.Clear();  // closing saves; nothing to write here
  return rc;
}

int wmain(int argc, wchar_t** argv) {
  using velmora::Utf8;
  if (argc < 2) {
    std::fprintf(stderr, "usage: drop_bench FOLDER [PASSES_OF_EACH] [parts]\n");
    return 2;
  }
  std::wstring folder = argv[1];
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  const int passes = argc > 2 ? std::max(1, _wtoi(argv[2])) : 1;
  const bool parts = argc > 3 && std::wstring(argv[3]) == L"parts";
  const std::vector<std::wstring> files = FilesIn(folder);
  if (files.empty()) {
    std::fprintf(stderr, "drop_bench: no files in the folder\n");
    return 2;
  }
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(Utf8(f));

  OleInitialize(nullptr);
  velmora::Window::SetQuitWhenLastCloses(false);
  const int rc = RunBench(files, paths, passes, parts);
  OleUninitialize();
  return rc;
}
