#include "platform/media_probe_win.h"

#include <windows.h>

#include <dshow.h>
#include <wrl/client.h>

#include "platform/media_file_win.h"
#include "platform/wide_win.h"

namespace velmora {

using Microsoft::WRL::ComPtr;

// The Sample Grabber's interface, declared here: qedit.h is gone from
// current Windows SDKs. Only SetMediaType is called; the order of the
// methods is the interface's. Outside the unnamed namespace on purpose: a
// type only this file can see, with nothing here implementing it, lets the
// optimiser take its calls for unreachable.
struct ISampleGrabberLite : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetOneShot(BOOL) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMediaType(const AM_MEDIA_TYPE*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetConnectedMediaType(AM_MEDIA_TYPE*) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBufferSamples(BOOL) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentBuffer(LONG*, LONG*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentSample(IMediaSample**) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCallback(IUnknown*, LONG) = 0;
};
namespace {

constexpr GUID kIidSampleGrabber{0x6b652fff, 0x11fe, 0x4fce, {0x92, 0xad, 0x02, 0x66, 0xb5, 0xd7, 0xc7, 0x8f}};
constexpr GUID kClsidSampleGrabber{0xc1f400a0, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};
constexpr GUID kClsidNullRenderer{0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};

constexpr double kUnitsPerSecond = 1e7;

template <class T>
ComPtr<T> Create(REFCLSID clsid, REFIID iid) {
  ComPtr<T> made;
  CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(made.GetAddressOf()));
  return made;
}

void FreeFormat(AM_MEDIA_TYPE& mt) {
  if (mt.cbFormat && mt.pbFormat) CoTaskMemFree(mt.pbFormat);
  if (mt.pUnk) mt.pUnk->Release();
  mt.pbFormat = nullptr;
  mt.cbFormat = 0;
  mt.pUnk = nullptr;
}

// The first pin of `filter` facing `dir` that is not connected yet.
ComPtr<IPin> FreePin(IBaseFilter* filter, PIN_DIRECTION dir) {
  ComPtr<IEnumPins> pins;
  if (FAILED(filter->EnumPins(pins.GetAddressOf())) || !pins) return nullptr;
  ComPtr<IPin> pin;
  while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    PIN_DIRECTION d;
    ComPtr<IPin> peer;
    if (SUCCEEDED(pin->QueryDirection(&d)) && d == dir && pin->ConnectedTo(peer.GetAddressOf()) == VFW_E_NOT_CONNECTED)
      return pin;
  }
  return nullptr;
}

// Connects one of the source's outputs to `to`, decoders put in between.
bool ConnectSource(IGraphBuilder* graph, IBaseFilter* source, IPin* to) {
  ComPtr<IEnumPins> pins;
  if (FAILED(source->EnumPins(pins.GetAddressOf())) || !pins) return false;
  ComPtr<IPin> pin;
  while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    PIN_DIRECTION d;
    if (SUCCEEDED(pin->QueryDirection(&d)) && d == PINDIR_OUTPUT && SUCCEEDED(graph->Connect(pin.Get(), to)))
      return true;
  }
  return false;
}

// A video stream left over after the audio was connected: the file is a
// film, which the player would open with a video window, not music.
bool HasUnconnectedVideo(IGraphBuilder* graph) {
  ComPtr<IEnumFilters> filters;
  if (FAILED(graph->EnumFilters(filters.GetAddressOf())) || !filters) return false;
  ComPtr<IBaseFilter> filter;
  while (filters->Next(1, filter.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    ComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.GetAddressOf())) || !pins) continue;
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
      PIN_DIRECTION d;
      ComPtr<IPin> peer;
      if (FAILED(pin->QueryDirection(&d)) || d != PINDIR_OUTPUT ||
          pin->ConnectedTo(peer.GetAddressOf()) != VFW_E_NOT_CONNECTED)
        continue;
      ComPtr<IEnumMediaTypes> types;
      if (FAILED(pin->EnumMediaTypes(types.GetAddressOf())) || !types) continue;
      AM_MEDIA_TYPE* mt = nullptr;
      while (types->Next(1, &mt, nullptr) == S_OK) {
        const bool video = mt->majortype == MEDIATYPE_Video;
        FreeFormat(*mt);
        CoTaskMemFree(mt);
        if (video) return true;
      }
    }
  }
  return false;
}

enum class Probed { kRefused, kNoAudio, kAudio };

// Builds source → grabber (PCM audio only) → Null Renderer on `full`.
Probed ProbeGraph(const std::wstring& full, double& seconds) {
  auto graph = Create<IGraphBuilder>(CLSID_FilterGraph, IID_IGraphBuilder);
  auto grabber = Create<IBaseFilter>(kClsidSampleGrabber, IID_IBaseFilter);
  auto sink = Create<IBaseFilter>(kClsidNullRenderer, IID_IBaseFilter);
  ComPtr<ISampleGrabberLite> grabberType;
  if (grabber) grabber->QueryInterface(kIidSampleGrabber, reinterpret_cast<void**>(grabberType.GetAddressOf()));
  if (!graph || !grabberType || !sink) return Probed::kRefused;

  ComPtr<IBaseFilter> source;
  const HRESULT added = graph->AddSourceFilter(full.c_str(), L"Source", source.GetAddressOf());
  if (FAILED(added)) return IsUnplayable(added) ? Probed::kNoAudio : Probed::kRefused;

  AM_MEDIA_TYPE pcm{};
  pcm.majortype = MEDIATYPE_Audio;
  pcm.subtype = MEDIASUBTYPE_PCM;
  if (FAILED(grabberType->SetMediaType(&pcm)) || FAILED(graph->AddFilter(grabber.Get(), L"Grabber")) ||
      FAILED(graph->AddFilter(sink.Get(), L"Sink")))
    return Probed::kRefused;
  // Pin by pin: rendering the source into the Null Renderer at once links
  // the undecoded stream and says nothing about audio.
  const ComPtr<IPin> grabberIn = FreePin(grabber.Get(), PINDIR_INPUT);
  const ComPtr<IPin> grabberOut = FreePin(grabber.Get(), PINDIR_OUTPUT);
  const ComPtr<IPin> sinkIn = FreePin(sink.Get(), PINDIR_INPUT);
  if (!grabberIn || !grabberOut || !sinkIn) return Probed::kRefused;
  if (!ConnectSource(graph.Get(), source.Get(), grabberIn.Get())) return Probed::kNoAudio;
  if (FAILED(graph->ConnectDirect(grabberOut.Get(), sinkIn.Get(), nullptr))) return Probed::kNoAudio;

  AM_MEDIA_TYPE mt{};
  if (FAILED(sinkIn->ConnectionMediaType(&mt))) return Probed::kNoAudio;
  const bool audio = mt.majortype == MEDIATYPE_Audio;
  FreeFormat(mt);
  if (!audio || HasUnconnectedVideo(graph.Get())) return Probed::kNoAudio;

  ComPtr<IMediaSeeking> seeking;
  LONGLONG units = 0;
  if (SUCCEEDED(graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(seeking.GetAddressOf()))) &&
      SUCCEEDED(seeking->GetDuration(&units)))
    seconds = static_cast<double>(units) / kUnitsPerSecond;
  return Probed::kAudio;
}

}  // namespace

bool DirectShowProbe::Open(const std::string& path) {
  const std::wstring full = FullMediaPath(Wide(path));
  if (full.empty() || !IsPlainFile(full)) return false;
  double seconds = 0;
  switch (ProbeGraph(full, seconds)) {
    case Probed::kRefused:
      return false;
    case Probed::kNoAudio:
      return true;  // opened, nothing playable: no file name
    case Probed::kAudio:
      break;
  }
  // Any length counts, as it does for the player: a stream the decoders
  // take as a few milliseconds of sound plays as that.
  duration_ = seconds;
  fileName_ = Utf8(full);
  ReadTags(full, title_, author_);
  return true;
}

}  // namespace velmora
