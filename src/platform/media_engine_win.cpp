/*
 * Plays music through the Media Engine and reads a file's details for the probe. Load builds a new
 * engine per file and blocks until Notify, called on the engine's threads, signals that the file
 * is ready or has failed. The end of a file takes another route: Notify posts its load number to
 * the notice window, and OnNotice passes the end on only if that number is still current. Load and
 * Unload both advance the number, so late notices fall away.
 */
#include "platform/media_engine_win.h"

#include <windows.h>

#include <mfapi.h>
#include <wrl/client.h>

#include <atomic>
#include <cmath>
#include <limits>

#include "platform/engine_player.h"
#include "platform/media_engine_api_win.h"
#include "platform/media_source_win.h"
#include "platform/notice_window_win.h"
#include "platform/wide_win.h"

namespace velmora {

using Microsoft::WRL::ComPtr;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A local file's length is known in well under a second; past this the
// engine is taken to have failed without saying so.
constexpr DWORD kLoadWaitMs = 10000;

// The engine's notices arrive on its own threads: the load's outcome wakes
// the waiting Load, the end goes to the UI thread as a posted notice
// carrying the load it belongs to. Holds no pointer back to the player,
// since the engine may keep it past the player's end.
class Notify final : public mfe::INotify {
 public:
  // Manual-reset, so a notice that comes before WaitLoaded starts waiting is still seen.
  Notify() : loaded_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notify() {
    if (loaded_) CloseHandle(loaded_);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == mfe::kIidNotify) {
      *out = static_cast<mfe::INotify*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local, because another thread may delete the object once this
    // reference is given up.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE EventNotify(DWORD event, DWORD_PTR, DWORD) override {
    switch (event) {
      case mfe::kEventLoadedMetadata:
      case mfe::kEventCanPlay:
        // Set before the event, so the woken Load finds it true; an error that comes first wakes
        // it with the flag still false.
        ok_ = true;
        SetEvent(loaded_);
        break;
      case mfe::kEventError:
        SetEvent(loaded_);
        break;
      case mfe::kEventEnded:
        NoticeWindow::Post(window_, load_);
        break;
      default:
        break;
    }
    return S_OK;
  }

  void Arm(HWND window, unsigned load) {
    window_ = window;
    load_ = load;
    ok_ = false;
    if (loaded_) ResetEvent(loaded_);
  }
  // False on timeout, on a load error and when the event could not be created.
  bool WaitLoaded() const { return loaded_ && WaitForSingleObject(loaded_, kLoadWaitMs) == WAIT_OBJECT_0 && ok_; }

 private:
  std::atomic<ULONG> refs_{1};
  HANDLE loaded_;
  std::atomic<HWND> window_{nullptr};
  std::atomic<unsigned> load_{0};
  std::atomic<bool> ok_{false};
};

class MediaEngine final : public AudioEngine {
 public:
  MediaEngine() : notices_([this](WPARAM load) { OnNotice(load); }) {}
  ~MediaEngine() override { Unload(); }

  AudioSource Inspect(const std::string& path) override { return InspectWithMediaFoundation(path); }

  bool Load(const std::string& fullPath) override {
    Unload();
    if (!StartMediaFoundation()) return false;
    ComPtr<mfe::IClassFactory> factory;
    ComPtr<IMFAttributes> attributes;
    ComPtr<Notify> notify;
    // Attach takes over the reference the object is born with; a further AddRef here would leak
    // it.
    notify.Attach(new Notify);
    // Armed before the engine exists, so no early notice finds an empty window or a stale number.
    // On a new player Unload makes the number 1 and this load gets 2.
    notify->Arm(notices_.Handle(), ++load_);
    if (FAILED(CoCreateInstance(mfe::kClsidClassFactory, nullptr, CLSCTX_INPROC_SERVER, mfe::kIidClassFactory,
                                reinterpret_cast<void**>(factory.GetAddressOf()))) ||
        FAILED(MFCreateAttributes(attributes.GetAddressOf(), 1)) ||
        FAILED(attributes->SetUnknown(mfe::kAttrCallback, notify.Get())))
      return false;
    ComPtr<mfe::IEngine> engine;
    if (FAILED(factory->CreateInstance(mfe::kAudioOnly, attributes.Get(), engine.GetAddressOf())) || !engine)
      return false;
    BSTR url = SysAllocString(Wide(fullPath).c_str());
    const HRESULT set = url ? engine->SetSource(url) : E_OUTOFMEMORY;
    SysFreeString(url);
    if (FAILED(set) || !notify->WaitLoaded()) {
      engine->Shutdown();
      return false;
    }
    // Stored only after success, so a failed load leaves no engine open.
    engine_ = std::move(engine);
    return true;
  }

  void Unload() override {
    ++load_;  // an end still on its way belongs to no file now
    if (engine_) {
      engine_->Shutdown();
      engine_.Reset();
    }
    notices_.Flush();
  }

  void Play() override {
    if (engine_) engine_->Play();
  }
  void Pause() override {
    if (engine_) engine_->Pause();
  }
  double CurrentTime() const override { return engine_ ? engine_->GetCurrentTime() : kNaN; }
  bool SetCurrentTime(double seconds) override { return engine_ && SUCCEEDED(engine_->SetCurrentTime(seconds)); }
  double Duration() const override { return engine_ ? engine_->GetDuration() : kNaN; }

 private:
  void OnNotice(WPARAM load) {
    if (load != load_ || !engine_) return;
    // Called through a copy, since the handler may load another file or replace onEnded while it
    // runs.
    if (auto handler = onEnded) handler();
  }

  NoticeWindow notices_;
  ComPtr<mfe::IEngine> engine_;
  unsigned load_ = 0;
};

}  // namespace

std::unique_ptr<MediaPlayer> MakeMediaFoundationPlayer() {
  return std::make_unique<EnginePlayer>(std::make_unique<MediaEngine>());
}

bool MediaFoundationProbe::Open(const std::string& path) {
  const AudioSource source = InspectWithMediaFoundation(path);
  if (source.kind == AudioSource::kRefused) return false;
  // The fields stay empty here, as SetFileName cleared them before calling Open.
  if (source.kind == AudioSource::kNotMusic) return true;
  fileName_ = source.fullPath;
  title_ = source.title;
  author_ = source.author;
  // Ten million units make a second: 2,150,000,000 of them give 215.
  duration_ = static_cast<double>(source.units) / 1e7;
  return true;
}

}  // namespace velmora
