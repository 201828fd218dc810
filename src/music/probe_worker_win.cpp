#include "music/probe_worker_win.h"

#include <windows.h>
#include <objbase.h>

#include <utility>

#include "platform/system_library_win.h"

namespace velmora {

namespace {

// The first graphs ask the multimedia library for its audio and MIDI
// devices, and it sets them up lazily; under Wine several workers doing
// that at once crash inside it. One worker sets it up while the others
// wait. Loaded on first use (the exe does not import it at start-up), from
// the system folder. A function's static is set up once however many
// threads ask (std::call_once would do too, but its thread-local state
// cannot be linked with clang's link-time optimisation on this runtime).
void SetUpMultimediaDevicesOnce() {
  static const bool ready = [] {
    HMODULE winmm = LoadSystemLibrary(L"winmm.dll");
    if (!winmm) return false;
    using Count = UINT(WINAPI*)();
    for (const char* name : {"waveOutGetNumDevs", "waveInGetNumDevs", "midiOutGetNumDevs", "midiInGetNumDevs"})
      if (auto count = reinterpret_cast<Count>(reinterpret_cast<void*>(GetProcAddress(winmm, name)))) count();
    // Kept loaded: the graphs use it for the rest of the run.
    return true;
  }();
  (void)ready;
}

// The thread's multithreaded apartment, for as long as the object lives.
class MtaApartment {
 public:
  MtaApartment() : hr_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~MtaApartment() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  MtaApartment(const MtaApartment&) = delete;
  MtaApartment& operator=(const MtaApartment&) = delete;

 private:
  HRESULT hr_;
};

// The apartment is a member made before the prober: when making the prober
// throws, the apartment is left again on the way out.
class MtaProber final : public FileProber {
 public:
  explicit MtaProber(const std::function<std::unique_ptr<MediaPlayer>()>& makeProbe)
      : prober_((SetUpMultimediaDevicesOnce(), PlayerProber(makeProbe))) {}
  ~MtaProber() override {
    prober_.reset();  // its COM objects go while the apartment is still there
  }
  DropOutcome Probe(const std::string& path) override { return prober_->Probe(path); }

 private:
  MtaApartment com_;
  std::unique_ptr<FileProber> prober_;
};

}  // namespace

ProberFactory MtaProbers(std::function<std::unique_ptr<MediaPlayer>()> makeProbe) {
  return [makeProbe = std::move(makeProbe)]() -> std::unique_ptr<FileProber> {
    return std::make_unique<MtaProber>(makeProbe);
  };
}

}  // namespace velmora
