#include "platform/media_player_win.h"

#include <cmath>
#include <utility>

#include "platform/media_file_win.h"
#include "platform/wide_win.h"

namespace velmora {

using Microsoft::WRL::ComPtr;

namespace {

constexpr double kUnitsPerSecond = 1e7;  // DirectShow media time is 100 ns

// Yields null when `from` is null or lacks the interface, so callers test the pointer instead of
// an HRESULT.
template <class T>
ComPtr<T> Query(IUnknown* from, REFIID iid) {
  ComPtr<T> to;
  if (from) from->QueryInterface(iid, reinterpret_cast<void**>(to.GetAddressOf()));
  return to;
}

// Music only: at least one audio renderer and no video renderer, whose
// window would pop up on Run. A picture renders to a video renderer alone.
bool RendersAudioOnly(IGraphBuilder* graph) {
  ComPtr<IEnumFilters> filters;
  if (FAILED(graph->EnumFilters(filters.GetAddressOf())) || !filters) return false;
  bool audio = false;
  ComPtr<IBaseFilter> filter;
  while (filters->Next(1, filter.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    // A video interface settles the answer at once, while an audio one does not: a filter later in
    // the walk may still render video.
    if (Query<IVideoWindow>(filter.Get(), IID_IVideoWindow)) return false;
    if (Query<IBasicAudio>(filter.Get(), IID_IBasicAudio)) audio = true;
  }
  return audio;
}

}  // namespace

// The notice window comes with the first file (NoticeWindow): the bar's
// start-up is measured to its show.
DirectShowPlayer::DirectShowPlayer() = default;

DirectShowPlayer::~DirectShowPlayer() { Close(); }

void DirectShowPlayer::Close() {
  if (control_) control_->Stop();
  if (events_) events_->SetNotifyWindow(0, 0, 0);
  events_.Reset();
  seeking_.Reset();
  control_.Reset();
  graph_.Reset();
  fileName_.clear();
  title_.clear();
  author_.clear();
  // A notice of the old graph must not be read as one of the next.
  notices_.Flush();
}

bool DirectShowPlayer::SetFileName(const std::string& path) {
  Close();
  // An empty name only closes what was open.
  if (path.empty()) return true;
  const std::wstring full = FullMediaPath(Wide(path));
  if (full.empty() || !IsPlainFile(full)) return false;

  ComPtr<IGraphBuilder> graph;
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(graph.GetAddressOf())))) {
    return false;
  }
  const HRESULT rendered = graph->RenderFile(full.c_str(), nullptr);
  if (FAILED(rendered)) return IsUnplayable(rendered);
  if (!RendersAudioOnly(graph.Get())) return true;

  auto control = Query<IMediaControl>(graph.Get(), IID_IMediaControl);
  auto seeking = Query<IMediaSeeking>(graph.Get(), IID_IMediaSeeking);
  auto events = Query<IMediaEventEx>(graph.Get(), IID_IMediaEventEx);
  if (!control || !seeking || !events) return false;
  seeking->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME);
  // Without the window the player still plays; it only cannot report the end.
  if (HWND notify = notices_.Handle())
    events->SetNotifyWindow(reinterpret_cast<OAHWND>(notify), NoticeWindow::kMessage, 0);

  graph_ = std::move(graph);
  control_ = std::move(control);
  seeking_ = std::move(seeking);
  events_ = std::move(events);
  fileName_ = Utf8(full);
  ReadTags(full, title_, author_);
  return true;
}

std::string DirectShowPlayer::FileName() const { return fileName_; }

double DirectShowPlayer::CurrentPosition() const {
  LONGLONG t = 0;
  if (!seeking_ || FAILED(seeking_->GetCurrentPosition(&t))) return 0;
  // 25,000,000 units give 2.5 seconds.
  return static_cast<double>(t) / kUnitsPerSecond;
}

void DirectShowPlayer::SetCurrentPosition(double seconds) {
  if (!seeking_) return;
  if (!(seconds > 0)) seconds = 0;  // also NaN
  const double duration = Duration();
  // Duration() also returns 0 when the length cannot be had, so 0 sets no upper limit. In a file
  // of 180 s, a request for 200 becomes 180, or 1,800,000,000 units.
  if (duration > 0 && seconds > duration) seconds = duration;
  LONGLONG t = static_cast<LONGLONG>(std::llround(seconds * kUnitsPerSecond));
  seeking_->SetPositions(&t, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
}

double DirectShowPlayer::Duration() const {
  LONGLONG t = 0;
  if (!seeking_ || FAILED(seeking_->GetDuration(&t))) return 0;
  return static_cast<double>(t) / kUnitsPerSecond;
}

int DirectShowPlayer::PlayState() const {
  if (!control_) return 0;
  OAFilterState state = State_Stopped;
  // No wait: during a change of state the graph reports where it is going.
  if (FAILED(control_->GetState(0, &state))) return 0;
  switch (state) {
    case State_Running:
      return kPlayStatePlaying;
    case State_Paused:
      return 1;
    default:
      return 0;
  }
}

void DirectShowPlayer::Play() {
  if (control_) control_->Run();
}

void DirectShowPlayer::Pause() {
  if (control_) control_->Pause();
}

void DirectShowPlayer::Stop() {
  if (control_) control_->Stop();
}

std::string DirectShowPlayer::GetMediaInfoString(int selector) const {
  return SelectMediaInfo(selector, fileName_, title_, author_);
}

void DirectShowPlayer::OnGraphEvents() {
  if (!events_) return;
  bool ended = false;
  int result = 0;
  long code = 0;
  LONG_PTR p1 = 0;
  LONG_PTR p2 = 0;
  // One notice can stand for several queued events, so the queue is read until it is empty,
  // without waiting. The handler is held back until then, since it may open another file and so
  // reset `events_`.
  while (events_->GetEvent(&code, &p1, &p2, 0) == S_OK) {
    if (code == EC_COMPLETE) {
      ended = true;
      result = static_cast<int>(p1);
    }
    events_->FreeEventParams(code, p1, p2);
  }
  if (!ended) return;
  // The graph keeps running after its last sample.
  if (control_) control_->Stop();
  // A copy: the handler may open the next file or replace the handler.
  if (auto handler = onEndOfStream) handler(result);
}

}  // namespace velmora
