#pragma once
// Media Foundation, for the files DirectShow has no source for: the player
// over the Media Engine (audio only) and the probe over the Source Reader.
// Nothing of Media Foundation loads until the first file is given to one.
#include <memory>
#include <string>

#include "platform/media_player.h"
#include "platform/media_probe.h"

namespace velmora {

// The bar's player through Media Foundation. The thread must have COM
// initialised and pump messages: the end of a file is told through them.
std::unique_ptr<MediaPlayer> MakeMediaFoundationPlayer();

// The playlist's probe through Media Foundation: opens a file only to learn
// what it holds, and lets go of it before SetFileName returns.
class MediaFoundationProbe final : public MediaProbe {
 private:
  bool Open(const std::string& path) override;
};

}  // namespace velmora
