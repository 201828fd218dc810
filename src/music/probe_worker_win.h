#pragma once
// The probers of a drop, each made on its worker thread inside a
// multithreaded COM apartment that lasts as long as the prober.
#include <functional>
#include <memory>

#include "music/drop_probing.h"
#include "platform/media_player.h"

namespace velmora {

ProberFactory MtaProbers(std::function<std::unique_ptr<MediaPlayer>()> makeProbe);

}  // namespace velmora
