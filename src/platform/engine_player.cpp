#include "platform/engine_player.h"

#include <cmath>
#include <utility>

namespace velmora {

EnginePlayer::EnginePlayer(std::unique_ptr<AudioEngine> engine) : owned_(std::move(engine)), engine_(*owned_) {
  engine_.onEnded = [this] { OnEnded(); };
}

EnginePlayer::~EnginePlayer() {
  engine_.onEnded = nullptr;
  Close();
}

void EnginePlayer::Close() {
  if (source_.kind == AudioSource::kMusic) engine_.Unload();
  source_ = AudioSource{};
  state_ = 0;
}

bool EnginePlayer::SetFileName(const std::string& path) {
  Close();
  if (path.empty()) return true;
  AudioSource source = engine_.Inspect(path);
  if (source.kind == AudioSource::kRefused) return false;
  // Read but not music (a film, a picture, text): opened, with no name.
  if (source.kind != AudioSource::kMusic || !engine_.Load(source.fullPath)) return true;
  source_ = std::move(source);
  return true;
}

// The source's length is exact to 100 ns; an engine may round it (Wine's
// cuts it to whole seconds), so the engine's own is only the fallback.
double EnginePlayer::Duration() const {
  if (source_.kind != AudioSource::kMusic) return 0;
  if (source_.units > 0) return static_cast<double>(source_.units) / 1e7;
  const double engine = engine_.Duration();
  return std::isfinite(engine) && engine > 0 ? engine : 0;
}

double EnginePlayer::CurrentPosition() const {
  if (source_.kind != AudioSource::kMusic) return 0;
  const double t = engine_.CurrentTime();
  if (!(t > 0)) return 0;  // also NaN
  const double duration = Duration();
  return duration > 0 && t > duration ? duration : t;
}

void EnginePlayer::SetCurrentPosition(double seconds) {
  if (source_.kind != AudioSource::kMusic) return;
  if (!(seconds > 0)) seconds = 0;  // also NaN
  const double duration = Duration();
  if (duration > 0 && seconds > duration) seconds = duration;
  engine_.SetCurrentTime(seconds);
}

void EnginePlayer::Play() {
  if (source_.kind != AudioSource::kMusic) return;
  engine_.Play();
  state_ = kPlayStatePlaying;
}

void EnginePlayer::Pause() {
  if (source_.kind != AudioSource::kMusic) return;
  engine_.Pause();
  state_ = 1;
}

// Back to the start, paused. An engine that cannot seek gets the file
// loaded again, which starts it at the beginning all the same.
void EnginePlayer::Rewind() {
  engine_.Pause();
  if (engine_.SetCurrentTime(0)) return;
  engine_.Unload();
  if (!engine_.Load(source_.fullPath)) source_ = AudioSource{};
}

void EnginePlayer::Stop() {
  if (source_.kind != AudioSource::kMusic) return;
  Rewind();
  state_ = 0;
}

void EnginePlayer::OnEnded() {
  if (source_.kind != AudioSource::kMusic) return;
  // Stopped before the handler runs, as the player promises: the handler
  // may play the same file again from its start.
  Rewind();
  state_ = 0;
  if (auto handler = onEndOfStream) handler(0);
}

std::string EnginePlayer::GetMediaInfoString(int selector) const {
  if (source_.kind != AudioSource::kMusic) return {};
  return SelectMediaInfo(selector, source_.fullPath, source_.title, source_.author);
}

}  // namespace velmora
