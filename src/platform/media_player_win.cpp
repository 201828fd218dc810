#include "platform/media_player_win.h"

#include <cmath>
#include <cstring>
#include <utility>

#include <taglib/fileref.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/tag.h>

#include "platform/wide_win.h"

namespace velmora {

using Microsoft::WRL::ComPtr;

namespace {

constexpr UINT kGraphEvent = WM_APP + 1;
constexpr wchar_t kNotifyClass[] = L"VelmoraMediaEvents";
constexpr double kUnitsPerSecond = 1e7;  // DirectShow media time is 100 ns

template <class T>
ComPtr<T> Query(IUnknown* from, REFIID iid) {
  ComPtr<T> to;
  if (from) from->QueryInterface(iid, reinterpret_cast<void**>(to.GetAddressOf()));
  return to;
}

// Old taggers wrote the system's 8-bit code page where the format says
// Latin-1; on a Japanese system that is Shift-JIS. Fields end at their first NUL.
TagLib::String FromAnsi(const TagLib::ByteVector& data) {
  const size_t n = strnlen(data.data(), data.size());
  if (n == 0) return {};
  const int len = static_cast<int>(n);
  const int wn = MultiByteToWideChar(CP_ACP, 0, data.data(), len, nullptr, 0);
  if (wn <= 0) return {};
  std::wstring wide(static_cast<size_t>(wn), L'\0');
  MultiByteToWideChar(CP_ACP, 0, data.data(), len, wide.data(), wn);
  return TagLib::String(Utf8(wide), TagLib::String::UTF8);
}

class AnsiId3v2Text final : public TagLib::ID3v2::Latin1StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override { return FromAnsi(data); }
};

class AnsiId3v1Text final : public TagLib::ID3v1::StringHandler {
 public:
  // ID3v1 fields are padded with spaces as well as NULs.
  TagLib::String parse(const TagLib::ByteVector& data) const override {
    return FromAnsi(data).stripWhiteSpace();
  }
};

void UseAnsiForLegacyTags() {
  static const bool installed = [] {
    static const AnsiId3v2Text v2;
    static const AnsiId3v1Text v1;
    TagLib::ID3v2::Tag::setLatin1StringHandler(&v2);
    TagLib::ID3v1::Tag::setStringHandler(&v1);
    return true;
  }();
  (void)installed;
}

// The file exists but DirectShow found nothing it can play in it.
bool IsUnplayable(HRESULT hr) {
  return hr == VFW_E_CANNOT_RENDER || hr == VFW_E_UNKNOWN_FILE_TYPE || hr == VFW_E_UNSUPPORTED_STREAM ||
         hr == VFW_E_INVALID_FILE_FORMAT;
}

// Music only: at least one audio renderer and no video renderer, whose
// window would pop up on Run. A picture renders to a video renderer alone.
bool RendersAudioOnly(IGraphBuilder* graph) {
  ComPtr<IEnumFilters> filters;
  if (FAILED(graph->EnumFilters(filters.GetAddressOf())) || !filters) return false;
  bool audio = false;
  ComPtr<IBaseFilter> filter;
  while (filters->Next(1, filter.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    if (Query<IVideoWindow>(filter.Get(), IID_IVideoWindow)) return false;
    if (Query<IBasicAudio>(filter.Get(), IID_IBasicAudio)) audio = true;
  }
  return audio;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return {};
  full.resize(written);
  return full;
}

}  // namespace

DirectShowPlayer::DirectShowPlayer() {
  UseAnsiForLegacyTags();
  HINSTANCE inst = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  if (!GetClassInfoExW(inst, kNotifyClass, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DirectShowPlayer::NotifyProc;
    wc.hInstance = inst;
    wc.lpszClassName = kNotifyClass;
    RegisterClassExW(&wc);
  }
  // Without this window the player still plays; it only cannot report the end.
  notify_ = CreateWindowExW(0, kNotifyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, inst, this);
}

DirectShowPlayer::~DirectShowPlayer() {
  Close();
  if (notify_) {
    SetWindowLongPtrW(notify_, GWLP_USERDATA, 0);
    DestroyWindow(notify_);
  }
}

LRESULT CALLBACK DirectShowPlayer::NotifyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  } else if (msg == kGraphEvent) {
    if (auto* self = reinterpret_cast<DirectShowPlayer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      self->OnGraphEvents();
    }
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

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
  if (notify_) {
    MSG m;
    while (PeekMessageW(&m, notify_, kGraphEvent, kGraphEvent, PM_REMOVE)) {
    }
  }
}

bool DirectShowPlayer::SetFileName(const std::string& path) {
  Close();
  // An empty name only closes what was open.
  if (path.empty()) return true;
  const std::wstring full = FullPath(Wide(path));
  if (full.empty()) return false;
  const DWORD attrs = GetFileAttributesW(full.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY)) return false;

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
  if (notify_) events->SetNotifyWindow(reinterpret_cast<OAHWND>(notify_), kGraphEvent, 0);

  graph_ = std::move(graph);
  control_ = std::move(control);
  seeking_ = std::move(seeking);
  events_ = std::move(events);
  fileName_ = Utf8(full);
  try {
    TagLib::FileRef ref(full.c_str(), false);
    if (!ref.isNull() && ref.tag()) {
      title_ = ref.tag()->title().to8Bit(true);
      author_ = ref.tag()->artist().to8Bit(true);
    }
  } catch (...) {
    // Tags are a nicety: the file plays without them.
    title_.clear();
    author_.clear();
  }
  return true;
}

std::string DirectShowPlayer::FileName() const { return fileName_; }

double DirectShowPlayer::CurrentPosition() const {
  LONGLONG t = 0;
  if (!seeking_ || FAILED(seeking_->GetCurrentPosition(&t))) return 0;
  return static_cast<double>(t) / kUnitsPerSecond;
}

void DirectShowPlayer::SetCurrentPosition(double seconds) {
  if (!seeking_) return;
  if (!(seconds > 0)) seconds = 0;  // also NaN
  const double duration = Duration();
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
  switch (selector) {
    case kInfoFileName:
      return fileName_;
    case kInfoTitle:
      return title_;
    case kInfoAuthor:
      return author_;
    default:
      return {};
  }
}

void DirectShowPlayer::OnGraphEvents() {
  if (!events_) return;
  bool ended = false;
  int result = 0;
  long code = 0;
  LONG_PTR p1 = 0;
  LONG_PTR p2 = 0;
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
