#pragma once
// The playlist's probe player: opens a file only to learn what it holds.
// Its graph decodes the file into a Null Renderer through a Sample Grabber
// that takes PCM audio alone, so no audio device is ever set up; the graph
// is released before SetFileName returns, so the file is not held open.
// Under Wine graphs with an audio renderer crash on worker threads; this one
// is safe on a few multithreaded-apartment workers, each probe on its own.
#include <string>

#include "platform/media_probe.h"

namespace velmora {

class DirectShowProbe final : public MediaProbe {
 private:
  bool Open(const std::string& path) override;
};

}  // namespace velmora
