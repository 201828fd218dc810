#include "music/background_music_win.h"

#include "music/seek_bar.h"
#include "platform/wide_win.h"

namespace velmora {

namespace {
bool IsFile(const std::string& path) {
  const DWORD attrs = GetFileAttributesW(Wide(path).c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

BackgroundMusic::BackgroundMusic(Form1& bar, Services& services, const LineFiles& files, MediaPlayer& player,
                                 PlayerFactory makeProbe)
    : bar_(bar), services_(services), files_(files), MP1(player), makeProbe_(std::move(makeProbe)) {
  using C = Command;
  bar_.SetHandler(C::mnuShowPlaylist, [this] { OpenPlaylistWindow(); });
  bar_.SetHandler(C::mnuPlay, [this] { PlayCommand(); });
  bar_.SetHandler(C::mnuPause, [this] { PauseCommand(); });
  bar_.SetHandler(C::mnuStop, [this] { StopCommand(); });
  bar_.SetHandler(C::SeekPress, [this] { SeekPress(); });
  bar_.SetHandler(C::SeekMove, [this] { SeekMove(); });
  bar_.SetHandler(C::SeekRelease, [this] { bar_.MV = false; });
  bar_.onClosePlaylist = [this] { ClosePlaylistWindow(); };
  bar_.onClosed = [this] { MP1.Stop(); };
  MP1.onEndOfStream = [this](int) { OnEndOfStream(); };
}

BackgroundMusic::~BackgroundMusic() {
  ClosePlaylistWindow();  // while everything it saves with is still here
  bar_.onClosePlaylist = nullptr;
  bar_.onClosed = nullptr;
  MP1.onEndOfStream = nullptr;
  for (Command c : {Command::mnuShowPlaylist, Command::mnuPlay, Command::mnuPause, Command::mnuStop,
                    Command::SeekPress, Command::SeekMove, Command::SeekRelease})
    bar_.SetHandler(c, nullptr);
}

void BackgroundMusic::OpenPlaylistWindow() {
  ClosePlaylistWindow();  // closing saves the list first
  // One object serves every opening: a handler of the old window may still
  // be on the stack (its message box is modal to it alone, not to the bar).
  if (!playlist_) {
    PlaylistHost host;
    host.savePlaylist = [this] { SavePlaylist(); };
    host.playEntry = [this](int i) { PlayEntry(i); };
    host.play = [this] { PlayCommand(); };
    host.pause = [this] { PauseCommand(); };
    host.stop = [this] { StopCommand(); };
    playlist_ = std::make_unique<Playlist>(services_, makeProbe_, std::move(host));
  }
  if (!playlist_->Open()) return;
  LoadPlaylist();
}

void BackgroundMusic::ClosePlaylistWindow() {
  if (playlist_ && playlist_->IsOpen()) playlist_->Close();
}

void BackgroundMusic::LoadPlaylist() {
  if (!playlist_ || !playlist_->IsOpen()) return;
  playlist_->Clear();
  const auto lines = files_.Read(kPlaylistFile);
  if (!lines) return;  // a missing or unreadable file: an empty list, no message
  playlist_->AppendAll(ParsePlaylist(*lines));
}

void BackgroundMusic::SavePlaylist() {
  if (!playlist_ || !playlist_->IsOpen()) return;
  if (files_.Write(kPlaylistFile, FormatPlaylist(playlist_->Entries()))) return;
  // The old file stays whole; the window still closes or moves away.
  services_.feedback.Message(playlist_->hwnd(),
                             Wide("プレイリストを保存できませんでした。\n" + files_.PathOf(kPlaylistFile)), L"Velmora",
                             MB_ICONEXCLAMATION);
}

void BackgroundMusic::PlayCommand() {
  if (!MP1.FileName().empty()) MP1.Play();
}

void BackgroundMusic::PauseCommand() {
  if (!MP1.FileName().empty()) MP1.Pause();
}

void BackgroundMusic::StopCommand() {
  if (MP1.FileName().empty()) return;
  MP1.Stop();
  MP1.SetCurrentPosition(0);
  bar_.SetControlWidth(ControlId::LengthF, kSeekFillStopWidth);
}

void BackgroundMusic::PlayEntry(int index) {
  const std::string path = playlist_->Path(index);
  // Moved or deleted since it was listed: say so and leave what plays alone;
  // opening a file in the player closes the one it holds.
  if (!IsFile(path)) return CannotPlay(path);
  MP1.Stop();
  if (!MP1.SetFileName(path) || MP1.FileName().empty()) return CannotPlay(path);
  MP1.Play();
  bar_.SetCaption(ControlId::MusicL, playlist_->Title(index));
  PlayIndex = static_cast<std::int16_t>(index);
}

void BackgroundMusic::CannotPlay(const std::string& path) {
  // The list stays as it is.
  services_.feedback.Message(playlist_->hwnd(), Wide("このファイルを再生できません。\n" + path), L"Velmora",
                             MB_ICONEXCLAMATION);
}

void BackgroundMusic::OnEndOfStream() {
  if (!playlist_ || !playlist_->IsOpen()) return;  // never creates the window
  const EndOfTrack next = NextAfterEndOfTrack(static_cast<std::int16_t>(playlist_->Count()), PlayIndex,
                                              playlist_->ContinuousPlay());
  PlayIndex = next.playIndex;
  if (!next.next) return;
  const int i = *next.next;
  // Unattended: a next file that no longer opens just ends the run, with no message box.
  if (!MP1.SetFileName(playlist_->Path(i)) || MP1.FileName().empty()) return;
  MP1.Play();
  bar_.SetCaption(ControlId::MusicL, playlist_->Title(i));
  playlist_->Select(i);
}

void BackgroundMusic::UpdatePositionBar() {
  bar_.SetControlWidth(ControlId::LengthF,
                       FillWidth(MP1.CurrentPosition(), MP1.Duration(), bar_.Control(ControlId::LengthB).width));
}

void BackgroundMusic::SeekPress() {
  if (bar_.Pointer().buttons == kRight) bar_.ShowPopup(kPopupPlayer);
  bar_.MV = true;
}

void BackgroundMusic::SeekMove() {
  const PointerState& p = bar_.Pointer();
  const auto target = SeekAt(p.x, static_cast<float>(bar_.Control(ControlId::LengthB).width), p.buttons,
                             !MP1.FileName().empty(), bar_.MV, MP1.Duration());
  if (!target) return;
  bar_.SetControlWidth(ControlId::LengthF, static_cast<int>(target->fillWidth));
  MP1.Pause();
  MP1.SetCurrentPosition(target->position);
}

}  // namespace velmora
