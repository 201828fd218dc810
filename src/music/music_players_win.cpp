/*
 * Pairs a DirectShow object with a Media Foundation one, for playing and for probing; argument
 * order matters, since PlayerChoice tries its first argument first.
 */
#include "music/music_players_win.h"

#include "platform/media_engine_win.h"
#include "platform/media_player_win.h"
#include "platform/media_probe_win.h"

namespace velmora {

std::unique_ptr<PlayerChoice> MakeMusicPlayer() {
  return std::make_unique<PlayerChoice>(std::make_unique<DirectShowPlayer>(), MakeMediaFoundationPlayer());
}

std::unique_ptr<PlayerChoice> MakeMusicProbe() {
  return std::make_unique<PlayerChoice>(std::make_unique<DirectShowProbe>(), std::make_unique<MediaFoundationProbe>());
}

}  // namespace velmora
