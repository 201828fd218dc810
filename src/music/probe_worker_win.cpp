#include "music/probe_worker_win.h"

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace velmora {

namespace {

class MtaProber final : public FileProber {
 public:
  explicit MtaProber(const std::function<std::unique_ptr<MediaPlayer>()>& makeProbe)
      : com_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)), prober_(PlayerProber(makeProbe)) {}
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
