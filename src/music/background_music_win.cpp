#include "music/background_music_win.h"

#include "common/file_messages_win.h"
#include "music/seek_bar.h"
#include "platform/wide_win.h"

namespace velmora {

namespace {
bool IsFile(const std::string& path) {
  const DWORD attrs = GetFileAttributesW(Wide(path).c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

// The hourglass while the thread works through a long list; the pointer
// it replaced comes back after.
class WaitPointer {
 public:
  WaitPointer() : old_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitPointer() { SetCursor(old_); }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;

 private:
  HCURSOR old_;
};
}  // namespace

BackgroundMusic::BackgroundMusic(Form1& bar, Services& services, const LineFiles& files, MediaPlayer& player,
                                 PlayerFactory makeProbe)
    : bar_(bar), services_(services), playlistFile_(files), MP1(player), makeProbe_(std::move(makeProbe)) {
  using C = Command;
  bar_.SetHandler(C::mnuShowPlaylist, [this] { OpenPlaylistWindow(); });
  bar_.SetHandler(C::mnuPlay, [this] { PlayCommand(); });
  bar_.SetHandler(C::mnuPause, [this] { PauseCommand(); });
  bar_.SetHandler(C::mnuStop, [this] { StopCommand(); });
  bar_.SetHandler(C::SeekPress, [this] { SeekPress(); });
  bar_.SetHandler(C::SeekMove, [this] { SeekMove(); });
  bar_.SetHandler(C::SeekRelease, [this] { bar_.MV = false; });
  bar_.onClosePlaylist = [this] { ClosePlaylistWindow(); };
  closedListener_ = bar_.AddClosedListener([this] { MP1.Stop(); });
  MP1.onEndOfStream = [this](int) { OnEndOfStream(); };
}

BackgroundMusic::~BackgroundMusic() {
  ClosePlaylistWindow();  // while everything it saves with is still here
  bar_.onClosePlaylist = nullptr;
  bar_.RemoveClosedListener(closedListener_);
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
    host.mayComeForward = [this] { return !(bar_.locked && bar_.locked()); };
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
  LinesRead read;
  {
    const WaitPointer wait;
    playlist_->Clear();
    std::vector<PlaylistEntry> entries;
    read = playlistFile_.Load(entries);
    if (!entries.empty()) playlist_->SetAll(std::move(entries));
    playlist_->MarkUnchanged();
  }
  // A missing file is an empty list, silently. One that is there but could
  // not be read (held by another program, no access, too large, no entry in
  // it) is said once, and stays as it is.
  if (read.unreadable()) TellReadFailure(services_.feedback, playlist_->hwnd(), "プレイリスト", read);
}

void BackgroundMusic::SavePlaylist() {
  if (!playlist_ || !playlist_->IsOpen()) return;
  const PlaylistSave step = playlistFile_.SaveFor(playlist_->Changed());
  if (step == PlaylistSave::Keep) return;
  if (step != PlaylistSave::Write &&
      !services_.feedback.Confirm(playlist_->hwnd(), Wide(ReplaceQuestion(step, playlistFile_.Path())), L"Velmora"))
    return;  // the file stays as the other program left it
  FileWrite written;
  {
    const WaitPointer wait;
    written = playlistFile_.Write(playlist_->Entries());
  }
  if (written) {
    playlist_->MarkUnchanged();  // saved: the next save of the same list writes nothing
    return;
  }
  // The old file stays whole; the window still closes or moves away.
  TellSaveFailure(services_.feedback, playlist_->hwnd(), "プレイリスト", playlistFile_.Path(), written);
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
  playlist_->SetSkipped(index, false);
  bar_.SetCaption(ControlId::MusicL, playlist_->Title(index));
  PlayIndex = index;
}

void BackgroundMusic::CannotPlay(const std::string& path) {
  // The list stays as it is.
  services_.feedback.Message(playlist_->hwnd(), Wide("このファイルを再生できません。\n" + path), L"Velmora",
                             MB_ICONEXCLAMATION);
}

bool BackgroundMusic::StartEntry(int index) {
  const std::string& path = playlist_->Path(index);
  if (!IsFile(path) || !MP1.SetFileName(path) || MP1.FileName().empty()) return false;
  MP1.Play();
  return true;
}

void BackgroundMusic::OnEndOfStream() {
  if (!playlist_ || !playlist_->IsOpen()) return;  // never creates the window
  // Unattended, so no message box: an entry that no longer opens is passed
  // over and marked, and a few of them in a row end the run.
  const ContinuousRun run = ContinueAfterEndOfTrack(playlist_->Count(), PlayIndex, playlist_->ContinuousPlay(),
                                                    [this](std::int32_t i) { return StartEntry(i); });
  PlayIndex = run.playIndex;
  for (const std::int32_t i : run.skipped) playlist_->SetSkipped(i, true);
  if (run.started) {
    const int i = *run.started;
    playlist_->SetSkipped(i, false);
    bar_.SetCaption(ControlId::MusicL, playlist_->Title(i));
    playlist_->Select(i);
  } else if (!run.skipped.empty()) {
    bar_.SetCaption(ControlId::MusicL, SkippedTitle(playlist_->Title(run.skipped.back())));
  }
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
