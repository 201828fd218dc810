// Drops on the playlist's list and the counter that shows their progress
// in the title strip.
#include "music/playlist_win.h"
#include "platform/services_win.h"
#include "music/redraw_hold_win.h"

namespace velmora {

DropQueueHost Playlist::DropHost() {
  DropQueueHost host;
  host.wake = [this] { PostMessageW(dropWindow_.load(), kDropMessage, 0, 0); };
  host.list = [this](std::vector<PlaylistEntry> entries) {
    RedrawHold hold(MusicList);  // several entries at once repaint once
    for (PlaylistEntry& entry : entries) Append(entry);
  };
  host.tellUnsupported = [this] {
    ShowProgress();
    services_.feedback.Message(hwnd(), L"この形式のファイルには対応していません", L"MOON REEL", MB_ICONEXCLAMATION);
  };
  host.close = [this] { Close(); };
  return host;
}

void Playlist::AddDroppedFiles(const std::vector<std::string>& paths) {
  // Taken up after the drop returns: the program that dragged waits for
  // this thread until then, so nothing of the probing runs inside it.
  drops_.Add(paths);
  if (IsOpen()) PostMessageW(hwnd(), kDroppedMessage, 0, 0);
}

std::wstring Playlist::ProgressText() const {
  const auto progress = drops_.InProgress();
  if (!progress) return {};
  return std::to_wstring(progress->taken) + L" / " + std::to_wstring(progress->total);
}

void Playlist::ShowProgress() {
  const std::wstring now = ProgressText();
  if (now == progress_ || !IsOpen()) return;
  const bool busyChanged = now.empty() != progress_.empty();
  progress_ = now;
  const RECT r = ProgressRect();
  InvalidateRect(hwnd(), &r, FALSE);
  if (!busyChanged) return;
  // The pointer changes at once, not at its next move.
  POINT p;
  GetCursorPos(&p);
  const HWND under = WindowFromPoint(p);
  if (under == hwnd() || under == MusicList)
    SendMessageW(hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

}  // namespace velmora
