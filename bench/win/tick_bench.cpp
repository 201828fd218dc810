// What one clock tick of the bar costs while music plays: a real bar with
// its background music on the real DirectShow player, playing a long file,
// and the clock tick wired to them as the program wires it. SecT_Timer is
// called in batches with messages pumped (and the bar painted) between
// batches, outside the measurement. CPU is the calling thread's user+kernel
// time from GetThreadTimes (under Wine it moves in whole scheduler ticks,
// hence many calls); wall is the performance counter. Under Wine every
// window call is a request to the wineserver process, whose work the
// thread's own times leave out: where Linux's /proc can be read (as Z:),
// the thread's run time and the wineserver's are also read from their
// schedstat files, to the nanosecond. The parts of a tick are measured the
// same way after it.
// Usage: tick_bench FOLDER MUSIC_FILE [TICKS|trace] [BATCH]
//   FOLDER: a folder for the bar's own files. With "trace" a few ticks and
//   parts run once each between OutputDebugString marks, for counting their
//   requests in the log of a wineserver started with -d1 (each mark shows
//   there as an open_mapping of DBWIN_BUFFER).
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "bench_bar.h"
#include "bench_util.h"
#include "bar/always_on_top_win.h"
#include "bar/clock_tick_win.h"
#include "bar/topmost_keeper.h"
#include "bar/date_text.h"
#include "bar/form1_win.h"
#include "common/line_file.h"
#include "fakes.h"
#include "music/background_music_win.h"
#include "platform/ansi_codec_win.h"
#include "platform/file_system_win.h"
#include "platform/media_player_win.h"
#include "platform/wide_win.h"
#include "platform/window_watcher_win.h"

namespace {

ULONGLONG ThreadCpu100ns() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  const auto ticks = [](const FILETIME& f) { return (ULONGLONG{f.dwHighDateTime} << 32) | f.dwLowDateTime; };
  return ticks(kernel) + ticks(user);
}

// One schedstat file of Linux's /proc, opened once and re-read at offset 0;
// its first field is the run time in ns. Wine opens files in the wineserver,
// so Z:\\proc\\self names the wineserver itself.
class RunTime {
 public:
  explicit RunTime(const std::wstring& path)
      : h_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr)) {}
  ~RunTime() {
    if (ok()) CloseHandle(h_);
  }
  RunTime(const RunTime&) = delete;
  RunTime& operator=(const RunTime&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  ULONGLONG Ns() const {
    if (!ok()) return 0;
    char buf[128];
    DWORD n = 0;
    OVERLAPPED at{};
    if (!ReadFile(h_, buf, sizeof buf - 1, &n, &at)) return 0;
    buf[n] = '\0';
    return std::strtoull(buf, nullptr, 10);
  }

 private:
  HANDLE h_;
};

std::string ReadSmallFile(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::string text;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n) text.append(buf, n);
  CloseHandle(h);
  return text;
}

// This process's Linux pid: the process whose command line names this exe
// and carries `marker` (an argument unique to the run). The first thread's
// id is the pid, and wmain runs on it.
std::wstring OwnLinuxPid(const std::string& marker) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(L"Z:\\proc\\*", &fd);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::wstring found;
  do {
    const std::wstring name = fd.cFileName;
    if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
    const std::string cmd = ReadSmallFile(L"Z:\\proc\\" + name + L"\\cmdline");
    const size_t exe = cmd.find("tick_bench.exe");
    // The exe is the first word, not an argument of `timeout` or `wine`.
    if (exe == std::string::npos || cmd.find('\0') < exe || cmd.find(marker) == std::string::npos) continue;
    found = name;
    break;
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return found;
}

double NowUs() { return velmora::bench::NowMs() * 1000.0; }

int Pump() {
  int n = 0;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    ++n;
  }
  return n;
}

// The smallest step GetThreadTimes moves by, seen while spinning.
double CpuClockStepUs() {
  ULONGLONG smallest = ~ULONGLONG{0};
  for (int i = 0; i < 5; ++i) {
    const ULONGLONG start = ThreadCpu100ns();
    ULONGLONG now = start;
    const double deadline = NowUs() + 200000;
    while (now == start && NowUs() < deadline) now = ThreadCpu100ns();
    const ULONGLONG from = now;
    while (now == from && NowUs() < deadline) now = ThreadCpu100ns();
    if (now > from) smallest = std::min(smallest, now - from);
  }
  return smallest == ~ULONGLONG{0} ? 0 : static_cast<double>(smallest) / 10.0;
}

struct Clocks {
  const RunTime* thread = nullptr;  // this thread's schedstat, if readable
  const RunTime* server = nullptr;  // the wineserver's
};
Clocks g_clocks;

struct Cost {
  double cpuUs = 0;     // per call, GetThreadTimes
  double runUs = -1;    // per call, the thread's schedstat; < 0 unknown
  double serverUs = -1; // per call, the wineserver's schedstat
  double serverNetUs = -1;  // less what the playback's threads keep it busy with
  double wallUs = 0;    // per call, median over the batches
  double wallMeanUs = 0;
  double cpuPlusMinusUs = 0;  // the GetThreadTimes step's share, per call
  int calls = 0;
  int pumped = 0;  // messages handled between the batches
};

double g_cpuStepUs = 0;
double g_serverBackground = 0;  // the wineserver's busy share while the music just plays

template <class F>
Cost Measure(int calls, int batch, F&& f) {
  Cost c;
  ULONGLONG cpu = 0, run = 0, server = 0;
  std::vector<double> walls;
  double wallSum = 0;
  int batches = 0;
  for (int done = 0; done < calls; done += batch) {
    const int n = std::min(batch, calls - done);
    const ULONGLONG s0 = g_clocks.server ? g_clocks.server->Ns() : 0;
    const ULONGLONG r0 = g_clocks.thread ? g_clocks.thread->Ns() : 0;
    const ULONGLONG c0 = ThreadCpu100ns();
    const double w0 = NowUs();
    for (int i = 0; i < n; ++i) f();
    const double w1 = NowUs();
    const ULONGLONG c1 = ThreadCpu100ns();
    const ULONGLONG r1 = g_clocks.thread ? g_clocks.thread->Ns() : 0;
    const ULONGLONG s1 = g_clocks.server ? g_clocks.server->Ns() : 0;
    cpu += c1 - c0;
    run += r1 - r0;
    server += s1 - s0;
    walls.push_back((w1 - w0) / n);
    wallSum += w1 - w0;
    ++batches;
    c.pumped += Pump();
  }
  std::sort(walls.begin(), walls.end());
  c.calls = calls;
  c.cpuUs = static_cast<double>(cpu) / 10.0 / calls;
  if (g_clocks.thread) c.runUs = static_cast<double>(run) / 1000.0 / calls;
  if (g_clocks.server) c.serverUs = static_cast<double>(server) / 1000.0 / calls;
  c.wallUs = walls[walls.size() / 2];
  c.wallMeanUs = wallSum / calls;
  if (g_clocks.server) c.serverNetUs = c.serverUs - g_serverBackground * c.wallMeanUs;
  // Each batch's reading is off by at most one step, at random.
  c.cpuPlusMinusUs = g_cpuStepUs * std::sqrt(static_cast<double>(batches)) / 2 / calls;
  return c;
}

void PrintHeader() {
  std::printf("  %-46s %16s %8s %10s %8s %9s %9s\n", "us per call", "cpu GetThreadT.", "cpu run", "wineserver",
              "srv net", "wall med", "wall mean");
}

void Print(const char* label, const Cost& c) {
  char run[16] = "-", server[16] = "-", net[16] = "-";
  if (c.runUs >= 0) std::snprintf(run, sizeof run, "%.2f", c.runUs);
  if (c.serverUs >= 0) std::snprintf(server, sizeof server, "%.2f", c.serverUs);
  if (c.serverUs >= 0) std::snprintf(net, sizeof net, "%.2f", c.serverNetUs);
  std::printf("  %-46s %8.2f +-%5.2f %8s %10s %8s %9.2f %9.2f\n", label, c.cpuUs, c.cpuPlusMinusUs, run, server,
              net, c.wallUs, c.wallMeanUs);
}

}  // namespace

// The bar, its music and the tick; COM is up around it.
int RunBench(const std::wstring& folder, const std::wstring& music, bool trace, int ticks, int batch) {
  using namespace velmora;
  int rc = 0;
  bench::BenchBar bench(folder);
  Services& services = bench.services;
  LineFiles& files = bench.files;
  Form1& bar = bench.bar;
  if (!bar.Create()) {
    std::fprintf(stderr, "tick_bench: the bar did not open\n");
    return 1;
  }
  DirectShowPlayer MP1;
  BackgroundMusic bgm(bar, services, files, MP1, [] { return std::make_unique<DirectShowPlayer>(); });
  ClockTick tick(bar, MP1, [&bgm] { bgm.UpdatePositionBar(); });
  bar.Load();
  Pump();

  if (!MP1.SetFileName(Utf8(music)) || MP1.FileName().empty()) {
    std::fprintf(stderr, "tick_bench: the player did not open the music file\n");
    return 1;
  }
  MP1.Play();
  bar.SetCaption(ControlId::MusicL, "テスト曲-作曲者");
  for (int i = 0; i < 500 && MP1.PlayState() != kPlayStatePlaying; ++i) {
    Pump();
    Sleep(10);
  }
  // Let the position start moving and the bar paint once.
  for (int i = 0; i < 20; ++i) {
    Pump();
    Sleep(10);
  }
  if (g_clocks.server) {
    // Playback alone keeps the wineserver somewhat busy: measured while idle.
    const ULONGLONG s0 = g_clocks.server->Ns();
    const double w0 = NowUs();
    Sleep(300);
    g_serverBackground = static_cast<double>(g_clocks.server->Ns() - s0) / 1000.0 / (NowUs() - w0);
  }
  const double startPos = MP1.CurrentPosition();
  std::printf("  playing %.1f s of %.1f s; the wineserver is busy %.1f%% of the time meanwhile (\"srv net\" is less that)\n",
              startPos, MP1.Duration(), g_serverBackground * 100);
  if (MP1.PlayState() != kPlayStatePlaying) {
    std::fprintf(stderr, "tick_bench: the player is not playing\n");
    rc = 1;
  }

  if (trace) {
    const auto mark = [](const char* what) { OutputDebugStringA(what); };
    const PixelRect br = bar.ControlRect(ControlId::BGML);
    const RECT bgml{br.left, br.top, br.right, br.bottom};
    for (int i = 0; i < 3; ++i) {
      mark("velmora: empty {");
      mark("velmora: }");
      mark("velmora: tick {");
      tick.SecT_Timer();
      mark("velmora: }");
      mark("velmora: PlayState {");
      (void)MP1.PlayState();
      mark("velmora: }");
      mark("velmora: UpdatePositionBar {");
      bgm.UpdatePositionBar();
      mark("velmora: }");
      mark("velmora: InvalidateRect {");
      InvalidateRect(bar.hwnd(), &bgml, FALSE);
      mark("velmora: }");
      HDC screen = GetDC(bar.hwnd());
      mark("velmora: CreateCompatibleDC+DeleteDC {");
      DeleteDC(CreateCompatibleDC(screen));
      mark("velmora: }");
      ReleaseDC(bar.hwnd(), screen);
      Pump();
    }
    MP1.Stop();
    Pump();
    return rc;
  }

  // A few rounds of warm-up, then the measurement.
  Measure(std::min(ticks, 500), batch, [&] { tick.SecT_Timer(); });
  const Cost whole = Measure(ticks, batch, [&] { tick.SecT_Timer(); });
  const bool stillPlaying = MP1.PlayState() == kPlayStatePlaying;
  const double endPos = MP1.CurrentPosition();
  std::printf("  (the position moved %.2f s -> %.2f s; %s; %d messages pumped between batches)\n", startPos,
              endPos, stillPlaying ? "still playing" : "NOT PLAYING ANY MORE", whole.pumped);
  PrintHeader();
  Print("SecT_Timer while playing (whole tick)", whole);
  std::printf("  target < 50 us CPU per tick: %s\n", whole.cpuUs < 50 ? "met" : "MISSED");
  if (!stillPlaying) rc = 1;

  // The parts of a tick while playing, each alone.
  std::printf(" its parts, each alone:\n");
  const int parts = std::max(ticks, 2000);
  Print("nothing (the measuring's own noise)", Measure(parts, batch, [] {}));
  Print("MP1.PlayState (IMediaControl::GetState)", Measure(parts, batch, [&] { (void)MP1.PlayState(); }));
  Print("MP1.CurrentPosition (GetCurrentPosition)", Measure(parts, batch, [&] { (void)MP1.CurrentPosition(); }));
  Print("MP1.Duration (IMediaSeeking::GetDuration)", Measure(parts, batch, [&] { (void)MP1.Duration(); }));
  Print("BackgroundMusic::UpdatePositionBar", Measure(parts, batch, [&] { bgm.UpdatePositionBar(); }));
  Print("BGML blink: SetControlVisible (InvalidateRect)", Measure(parts, batch, [&] {
          bar.SetControlVisible(ControlId::BGML, !bar.ControlVisible(ControlId::BGML));
        }));
  Print("Caption(MusicL) + 2 x SetTooltip", Measure(parts, batch, [&] {
          const std::string title = bar.Caption(ControlId::MusicL);
          bar.SetTooltip(ControlId::BGML, title);
          bar.SetTooltip(ControlId::BGML2, title);
        }));
  const WeekdayNames names = ClockTick::UserWeekdayNames();
  Print("DateText(SystemToday()) + SetCaption(same)", Measure(parts, batch, [&] {
          bar.SetCaption(ControlId::DateL, DateText(ClockTick::SystemToday(), names));
        }));
  Print("GetLocalTime alone", Measure(parts, batch, [] {
          SYSTEMTIME t;
          GetLocalTime(&t);
        }));
  const PixelRect r = bar.ControlRect(ControlId::BGML);
  const RECT rc1{r.left, r.top, r.right, r.bottom};
  Print("InvalidateRect alone (the BGML rectangle)",
        Measure(parts, batch, [&] { InvalidateRect(bar.hwnd(), &rc1, FALSE); }));
  Print("SecT_Timer + pumping its paint, per tick", Measure(std::max(ticks / 10, 200), batch, [&] {
          tick.SecT_Timer();
          Pump();
        }));
  Print("InvalidateRect(BGML) + UpdateWindow (paint)", Measure(std::max(ticks / 10, 200), batch, [&] {
          InvalidateRect(bar.hwnd(), &rc1, FALSE);
          UpdateWindow(bar.hwnd());
        }));
  Print("InvalidateRect(all) + UpdateWindow (paint)", Measure(std::max(ticks / 10, 200), batch, [&] {
          InvalidateRect(bar.hwnd(), nullptr, FALSE);
          UpdateWindow(bar.hwnd());
        }));
  // The frame of Form1::Paint without the controls: a client-sized memory
  // bitmap, filled black and copied to the window.
  Print("Paint's frame alone (bitmap, fill, BitBlt)", Measure(std::max(ticks / 10, 200), batch, [&] {
          RECT client;
          GetClientRect(bar.hwnd(), &client);
          HDC target = GetDC(bar.hwnd());
          HDC dc = CreateCompatibleDC(target);
          HBITMAP buffer = CreateCompatibleBitmap(target, client.right, client.bottom);
          HGDIOBJ old = SelectObject(dc, buffer);
          FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
          BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
          SelectObject(dc, old);
          DeleteObject(buffer);
          DeleteDC(dc);
          ReleaseDC(bar.hwnd(), target);
        }));
  Print("GetForegroundWindow (a wineserver request)", Measure(parts, batch, [] { (void)GetForegroundWindow(); }));

  // The always-on-top look the bar makes on each clock tick, when nothing
  // has changed: the bar topmost and in front, the keeper settled.
  {
    Win32WindowWatcher watcher(bar.hwnd());
    TopmostKeeper keeper(watcher);
    keeper.Check(Trigger::Timer, true);
    Pump();
    const Cost look = Measure(parts, batch, [&] { keeper.Check(Trigger::Timer, true); });
    Print("always-on-top look, nothing changed", look);
    const double perSecond = 1;  // one look a tick
    std::printf("  always-on-top looks per second: %.0f = %.2f us CPU (%.2f us wall) a second, against one tick's"
                " %.2f us CPU (%.2f us wall)\n",
                perSecond, look.cpuUs * perSecond, look.wallUs * perSecond, whole.cpuUs, whole.wallUs);
    Print("always-on-top look, the tick off (no requests)",
          Measure(parts, batch, [&] { keeper.Check(Trigger::Timer, false); }));
  }

  // The other branch of the tick, for comparison.
  MP1.Pause();
  for (int i = 0; i < 100 && MP1.PlayState() != 1; ++i) {
    Pump();
    Sleep(10);
  }
  Print("SecT_Timer while paused", Measure(ticks, batch, [&] { tick.SecT_Timer(); }));
  MP1.Stop();
  Pump();
  return rc;
}

int wmain(int argc, wchar_t** argv) {
  using velmora::Utf8;
  if (argc < 3) {
    std::fprintf(stderr, "usage: tick_bench FOLDER MUSIC_FILE [TICKS|trace] [BATCH]\n");
    return 2;
  }
  std::wstring folder = argv[1], music = argv[2];
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  std::replace(music.begin(), music.end(), L'/', L'\\');
  const bool trace = argc > 3 && std::wstring(argv[3]) == L"trace";
  const int ticks = argc > 3 && !trace ? std::max(1, _wtoi(argv[3])) : 20000;
  const int batch = argc > 4 ? std::max(1, _wtoi(argv[4])) : 500;

  // The precise clocks, where Linux's /proc shows through.
  const std::wstring pid = OwnLinuxPid(Utf8(argv[1]));
  RunTime threadRun(pid.empty() ? L"" : L"Z:\\proc\\" + pid + L"\\task\\" + pid + L"\\schedstat");
  RunTime serverRun(L"Z:\\proc\\self\\schedstat");
  if (threadRun.ok()) g_clocks.thread = &threadRun;
  // Only if the file really is the wineserver's (Wine opens files there).
  if (serverRun.ok() && ReadSmallFile(L"Z:\\proc\\self\\comm").rfind("wineserver", 0) == 0)
    g_clocks.server = &serverRun;
  g_cpuStepUs = CpuClockStepUs();
  {
    // The thread's run time must follow its GetThreadTimes over a spin.
    const ULONGLONG c0 = ThreadCpu100ns(), r0 = threadRun.Ns();
    const double until = NowUs() + 300000;
    while (NowUs() < until) {
    }
    const double cpuMs = static_cast<double>(ThreadCpu100ns() - c0) / 1e4;
    const double runMs = static_cast<double>(threadRun.Ns() - r0) / 1e6;
    std::printf("tick_bench: GetThreadTimes moves in steps of %.0f us; a 300 ms spin reads %.0f ms there", g_cpuStepUs,
                cpuMs);
    if (g_clocks.thread) {
      std::printf(", %.1f ms in Linux pid %s's schedstat", runMs, Utf8(pid).c_str());
      if (runMs < cpuMs * 0.8 || runMs > cpuMs * 1.2 + 10) {
        std::printf(" (does not match: not used)");
        g_clocks.thread = nullptr;
      }
    } else {
      std::printf(", no schedstat of this thread");
    }
    std::printf("; wineserver clock %s\n", g_clocks.server ? "read" : "not readable");
  }

  OleInitialize(nullptr);
  velmora::Window::SetQuitWhenLastCloses(false);
  const int rc = RunBench(folder, music, trace, ticks, batch);
  OleUninitialize();
  return rc;
}
