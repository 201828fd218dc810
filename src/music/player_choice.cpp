#include "music/player_choice.h"

#include <utility>

namespace velmora {

OpenAnswer AnswerOf(bool opened, const MediaPlayer& player) {
  if (!opened) return OpenAnswer::kRefused;
  return player.FileName().empty() ? OpenAnswer::kNotMusic : OpenAnswer::kMusic;
}

OpenAnswer Combined(OpenAnswer first, OpenAnswer second) { return first > second ? first : second; }

PlayerChoice::PlayerChoice(std::unique_ptr<MediaPlayer> first, std::unique_ptr<MediaPlayer> second)
    : first_(std::move(first)), second_(std::move(second)) {
  // Either one's end is the end of the open file: only the chosen one plays.
  auto forward = [this](int result) {
    if (auto handler = onEndOfStream) handler(result);
  };
  first_->onEndOfStream = forward;
  second_->onEndOfStream = forward;
}

MediaPlayer* PlayerChoice::Current() const {
  switch (chosen_) {
    case kFirst: return first_.get();
    case kSecond: return second_.get();
    default: return nullptr;
  }
}

bool PlayerChoice::SetFileName(const std::string& path) {
  // Whatever was open stops and closes first, in either player; a player
  // that never opened a file closes at no cost.
  if (chosen_ == kSecond) second_->SetFileName({});
  chosen_ = kNone;
  const OpenAnswer first = AnswerOf(first_->SetFileName(path), *first_);
  if (path.empty()) return true;
  if (first == OpenAnswer::kMusic) {
    chosen_ = kFirst;
    return true;
  }
  // The second player is only ever asked about files the first cannot
  // play, so a bar whose files all play through the first never loads it.
  const OpenAnswer second = AnswerOf(second_->SetFileName(path), *second_);
  if (second == OpenAnswer::kMusic) {
    first_->SetFileName({});
    chosen_ = kSecond;
    return true;
  }
  return Combined(first, second) != OpenAnswer::kRefused;
}

std::string PlayerChoice::FileName() const {
  const MediaPlayer* p = Current();
  return p ? p->FileName() : std::string();
}

double PlayerChoice::CurrentPosition() const {
  const MediaPlayer* p = Current();
  return p ? p->CurrentPosition() : 0;
}

void PlayerChoice::SetCurrentPosition(double seconds) {
  if (MediaPlayer* p = Current()) p->SetCurrentPosition(seconds);
}

double PlayerChoice::Duration() const {
  const MediaPlayer* p = Current();
  return p ? p->Duration() : 0;
}

int PlayerChoice::PlayState() const {
  const MediaPlayer* p = Current();
  return p ? p->PlayState() : 0;
}

void PlayerChoice::Play() {
  if (MediaPlayer* p = Current()) p->Play();
}

void PlayerChoice::Pause() {
  if (MediaPlayer* p = Current()) p->Pause();
}

void PlayerChoice::Stop() {
  if (MediaPlayer* p = Current()) p->Stop();
}

std::string PlayerChoice::GetMediaInfoString(int selector) const {
  const MediaPlayer* p = Current();
  return p ? p->GetMediaInfoString(selector) : std::string();
}

}  // namespace velmora
