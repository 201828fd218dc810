#pragma once
// The playlist window: files dropped on its list are probed once and listed
// under their titles; a double-click plays an entry on the bar.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "music/drop_target_win.h"
#include "music/playlist_rules.h"
#include "platform/media_player.h"
#include "platform/services_win.h"
#include "platform/window_base_win.h"

namespace velmora {

// What the playlist window asks of the rest of the program.
struct PlaylistHost {
  std::function<void()> savePlaylist;
  std::function<void(int index)> playEntry;  // double-click on entry `index`
  std::function<void()> play, pause, stop;   // the transport commands
};

class Playlist final : public Window {
 public:
  Playlist(Services& services, std::unique_ptr<MediaPlayer> probe, PlaylistHost host);
  ~Playlist() override;

  // Creates the window centred on the screen with an empty list and
  // continuous play checked, and shows it without an owner.
  bool Open();
  // Closes the window; closing saves the list first.
  void Close();
  // The Exit label: save, then move out of sight above the screen.
  void ExitB_Click();

  int Count() const { return static_cast<int>(PathList.size()); }
  std::string Title(int index) const;
  const std::string& Path(int index) const { return PathList[static_cast<size_t>(index)]; }
  std::vector<PlaylistEntry> Entries() const;
  void Clear();
  void Append(const PlaylistEntry& entry);
  void AppendAll(const std::vector<PlaylistEntry>& entries);
  int Selected() const;
  void Select(int index);
  bool ContinuousPlay() const;

  // The handling of one drop: probe each file in order, list it, stop at the first failure.
  void AddDroppedFiles(const std::vector<std::string>& paths);

  HWND MusicListHandle() const { return MusicList; }
  HMENU Menu() const { return PlayListMenu; }
  IDropTarget* DropTarget() { return &dropTarget_; }

  // Entries of PlayListMenu.
  enum MenuId : UINT {
    mnuContinuePlay = 100, mnuPlay, mnuStop, mnuPause, mnuClearList, mnuDelete,
  };
  void RunMenu(UINT id);

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  static LRESULT CALLBACK ListProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  void ShowMenu();
  void MusicList_DblClick();
  void Paint(HDC dc) override;
  RECT TitleRect() const;
  RECT ExitRect() const;
  RECT ListRect() const;
  void CreateFonts();
  void OnDpiChanged(int dpi, const RECT& suggested);

  Services& services_;
  std::unique_ptr<MediaPlayer> DMP;
  PlaylistHost host_;
  HWND MusicList = nullptr;
  std::vector<std::string> PathList;  // the full paths, index for index with MusicList
  HMENU PlayListMenu = nullptr;
  HFONT listFont_ = nullptr, exitFont_ = nullptr;
  HBRUSH black_ = nullptr;
  HBITMAP title_ = nullptr;
  HCURSOR hand_ = nullptr;
  HWND tooltip_ = nullptr;
  FileDropTarget dropTarget_;
  std::vector<std::vector<std::string>> pendingDrops_;
  bool exitArmed_ = false;
  bool titleArmed_ = false;  // the left button went down on the title strip
  int dpi_ = 96;
};

}  // namespace velmora
