#pragma once
// The bar's player and the playlist's probe: DirectShow first, Media
// Foundation for what DirectShow cannot play (see player_choice.h).
#include <memory>

#include "music/player_choice.h"

namespace velmora {

std::unique_ptr<PlayerChoice> MakeMusicPlayer();
std::unique_ptr<PlayerChoice> MakeMusicProbe();

}  // namespace velmora
