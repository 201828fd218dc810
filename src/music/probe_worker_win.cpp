#include "music/probe_worker_win.h"

#include <windows.h>
#include <objbase.h>

#include <mutex>
#include <utility>

namespace velmora {

namespace {

// The first graphs ask the multimedia library for its audio and MIDI
// devices, and it sets them up lazily; under Wine several workers doing
// that at once crash inside it. One worker sets it up while the others
// wait. Loaded by name: the exe does not import it at start-up.
void SetUpMultimediaDevicesOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    HMODULE winmm = LoadLibraryW(L"winmm.dll");
    if (!winmm) return;
    using Count = UINT(WINAPI*)();
    for (const char* name : {"waveOutGetNumDevs", "waveInGetNumDevs", "midiOutGetNumDevs", "midiInGetNumDevs"})
      if (auto count = reinterpret_cast<Count>(reinterpret_cast<void*>(GetProcAddress(winmm, name)))) count();
    // Kept loaded: the graphs use it for the rest of the run.
  });
}

class MtaProber final : public FileProber {
 public:
  explicit MtaProber(const std::function<std::unique_ptr<MediaPlayer>()>& makeProbe)
      : com_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)), prober_((SetUpMultimediaDevicesOnce(), PlayerProber(makeProbe))) {}
  ~MtaProber() override {
    prober_.reset();  // its COM objects go while the apartment is still there
    if (SUCCEEDED(com_)) CoUninitialize();
  }
  DropOutcome Probe(const std::string& path) override { return prober_->Probe(path); }

 private:
  HRESULT com_;
  std::unique_ptr<FileProber> prober_;
};

}  // namespace

ProberFactory MtaProbers(std::function<std::unique_ptr<MediaPlayer>()> makeProbe) {
  return [makeProbe = std::move(makeProbe)]() -> std::unique_ptr<FileProber> {
    return std::make_unique<MtaProber>(makeProbe);
  };
}

}  // namespace velmora
