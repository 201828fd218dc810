// Opening and saving a long playlist on a real playlist window, beside two
// baselines measured in the same process:
//   file    the playlist file alone: read and split into entries, and
//           written from entries (the floor the window can reach);
//   window  OpenPlaylistWindow (create, read, fill, first paint) and the
//           Exit label (save, move away), as the user meets them;
//   control the way the list was kept before: a list box of strings filled
//           line by line (drawing held) and read back line by line to save.
//           Only up to CONTROL_MAX entries (default 10 000): at 100 000 it
//           takes minutes.
// Meanwhile a second thread keeps asking the bar for an answer (WM_NULL):
// "bar" is the longest the bar took to answer during the operation.
//   playlist_bench FOLDER [ENTRIES...] [runs=N] [control_max=N]
// Prints the median of N runs (default 3) of each.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bar/form1_win.h"
#include "bench_bar.h"
#include "bench_util.h"
#include "fake_player.h"
#include "fakes.h"
#include "music/background_music_win.h"
#include "music/playlist_rules.h"
#include "platform/ansi_codec_win.h"
#include "platform/file_system_win.h"
#include "platform/wide_win.h"

namespace {

using velmora::bench::NowMs;
using velmora::bench::Pump;

// Asks `target` for an answer over and over on a thread of its own and
// keeps the longest wait since the last Take.
class AnswerWatch {
 public:
  explicit AnswerWatch(HWND target) : target_(target), thread_([this] { Run(); }) {}
  ~AnswerWatch() {
    stop_ = true;
    thread_.join();
  }
  void Reset() { longestUs_ = 0; }
  double LongestMs() const { return static_cast<double>(longestUs_.load()) / 1000.0; }

 private:
  void Run() {
    while (!stop_) {
      const double t0 = NowMs();
      DWORD_PTR r = 0;
      SendMessageTimeoutW(target_, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &r);
      const auto us = static_cast<long long>((NowMs() - t0) * 1000.0);
      long long seen = longestUs_.load();
      while (us > seen && !longestUs_.compare_exchange_weak(seen, us)) {
      }
      Sleep(2);
    }
  }
  HWND target_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> longestUs_{0};
  std::thread thread_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<velmora::PlaylistEntry> MakeEntries(int n) {
  std::vector<velmora::PlaylistEntry> entries;
  entries.reserve(static_cast<size_t>(n));
  char path[64];
  for (int i = 0; i < n; ++i) {
    std::snprintf(path, sizeof path, "%06d.mp3", i);
    entries.push_back({"曲 " + std::to_string(i) + "-作者の名前", std::string("C:\\音楽\\アルバム\\") + path});
  }
  return entries;
}

// The list box the window used to hold its titles in.
double OldFill(HWND list, const std::vector<velmora::PlaylistEntry>& entries) {
  const double t0 = NowMs();
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (const auto& e : entries)
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(velmora::Wide(e.title).c_str()));
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  return NowMs() - t0;
}

double OldReadBack(HWND list, const std::vector<velmora::PlaylistEntry>& entries, const velmora::LineFiles& files) {
  const double t0 = NowMs();
  std::vector<velmora::PlaylistEntry> back;
  const auto n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    const LRESULT len = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(len, 0)) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(len, 0)));
    back.push_back({velmora::Utf8(text), entries[static_cast<size_t>(i)].path});
  }
  files.Write("old.stg", velmora::FormatPlaylist(back));
  return NowMs() - t0;
}

}  // namespace

int RunBench(const std::wstring& folder, const std::vector<int>& sizes, int runs, int controlMax) {
  using namespace velmora;
  bench::BenchBar bench(folder);
  Services& services = bench.services;
  LineFiles& files = bench.files;
  Form1& bar = bench.bar;
  if (!bar.Create()) {
    std::fprintf(stderr, "playlist_bench: the bar did not open\n");
    return 1;
  }
  testing::FakePlayer MP1;
  BackgroundMusic bgm(bar, services, files, MP1, [] { return std::unique_ptr<MediaPlayer>(); });
  bar.Load();
  Pump();
  AnswerWatch watch(bar.hwnd());

  std::printf("playlist_bench: median of %d run(s), ms; \"bar\" is the bar's longest answer meanwhile\n", runs);
  std::printf("  %-8s %-34s %10s %10s\n", "entries", "", "ms", "bar ms");
  int rc = 0;
  for (const int n : sizes) {
    const std::vector<PlaylistEntry> entries = MakeEntries(n);
    bgm.ClosePlaylistWindow();  // closing saves: before the file is made
    Pump();
    if (!files.Write(kPlaylistFile, FormatPlaylist(entries))) {
      std::fprintf(stderr, "playlist_bench: cannot write the playlist file\n");
      return 1;
    }
    std::vector<double> fileRead, fileWrite, open, openBar, save, saveBar;
    for (int r = 0; r < runs; ++r) {
      double t0 = NowMs();
      const auto lines = files.Read(kPlaylistFile);
      const auto parsed = ParsePlaylist(lines.value_or(std::vector<std::string>{}));
      fileRead.push_back(NowMs() - t0);
      if (parsed.size() != entries.size()) rc = 1;
      t0 = NowMs();
      files.Write("copy.stg", FormatPlaylist(parsed));
      fileWrite.push_back(NowMs() - t0);

      bgm.ClosePlaylistWindow();
      Pump();
      watch.Reset();
      t0 = NowMs();
      bgm.OpenPlaylistWindow();
      UpdateWindow(bgm.PlaylistWindow()->hwnd());
      open.push_back(NowMs() - t0);
      Pump();
      Sleep(20);
      openBar.push_back(watch.LongestMs());
      if (bgm.PlaylistWindow()->Count() != n) {
        std::fprintf(stderr, "playlist_bench: the window lists %d of %d\n", bgm.PlaylistWindow()->Count(), n);
        rc = 1;
      }
      bgm.PlaylistWindow()->Append({"x", "C:\\x.mp3"});  // only a changed list is saved
      watch.Reset();
      t0 = NowMs();
      bgm.PlaylistWindow()->ExitB_Click();
      save.push_back(NowMs() - t0);
      Pump();
      Sleep(20);
      saveBar.push_back(watch.LongestMs());
    }
    std::printf("  %-8d %-34s %10.1f\n", n, "file: read and split", Median(fileRead));
    std::printf("  %-8d %-34s %10.1f\n", n, "file: write", Median(fileWrite));
    std::printf("  %-8d %-34s %10.1f %10.1f\n", n, "window: open (create, load, paint)", Median(open),
                Median(openBar));
    std::printf("  %-8d %-34s %10.1f %10.1f\n", n, "window: Exit (save, move away)", Median(save),
                Median(saveBar));
    if (n <= controlMax) {
      // The old list of strings, where the window's own list is, with its styles and font.
      const HWND own = bgm.PlaylistWindow()->MusicListHandle();
      RECT place;
      GetWindowRect(own, &place);
      MapWindowPoints(nullptr, bgm.PlaylistWindow()->hwnd(), reinterpret_cast<POINT*>(&place), 2);
      HWND list = CreateWindowExW(0, L"LISTBOX", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, place.left,
                                  place.top, place.right - place.left, place.bottom - place.top, bgm.PlaylistWindow()->hwnd(), nullptr,
                                  nullptr, nullptr);
      SendMessageW(list, WM_SETFONT, static_cast<WPARAM>(SendMessageW(own, WM_GETFONT, 0, 0)), FALSE);
      SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      std::vector<double> fill, readBack;
      for (int r = 0; r < runs; ++r) {
        fill.push_back(OldFill(list, entries));
        readBack.push_back(OldReadBack(list, entries, files));
      }
      DestroyWindow(list);
      std::printf("  %-8d %-34s %10.1f\n", n, "control: fill line by line", Median(fill));
      std::printf("  %-8d %-34s %10.1f\n", n, "control: read back and write", Median(readBack));
    }
  }
  bgm.ClosePlaylistWindow();
  return rc;
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: playlist_bench FOLDER [ENTRIES...] [runs=N] [control_max=N]\n");
    return 2;
  }
  std::wstring folder = argv[1];
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  std::vector<int> sizes;
  int runs = 3, controlMax = 10000;
  for (int i = 2; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a.rfind(L"runs=", 0) == 0) runs = std::max(1, _wtoi(a.c_str() + 5));
    else if (a.rfind(L"control_max=", 0) == 0) controlMax = _wtoi(a.c_str() + 12);
    else sizes.push_back(std::max(0, _wtoi(a.c_str())));
  }
  if (sizes.empty()) sizes = {10000, 100000};
  OleInitialize(nullptr);
  velmora::Window::SetQuitWhenLastCloses(false);
  const int rc = RunBench(folder, sizes, runs, controlMax);
  OleUninitialize();
  return rc;
}
