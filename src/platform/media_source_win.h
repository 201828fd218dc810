#pragma once
// Media Foundation's view of a file, through its Source Reader: whether it
// holds audio that decodes (one sample is decoded), no video, and its exact
// length. Both the Media Foundation probe and its player start here, so
// they agree on what is music. Safe on any thread that has COM.
#include <string>

#include "platform/audio_engine.h"

namespace velmora {

// Media Foundation, started once for the process on first use; false when
// the system has none (the "N" editions of Windows without their pack).
bool StartMediaFoundation();

AudioSource InspectWithMediaFoundation(const std::string& path);

}  // namespace velmora
