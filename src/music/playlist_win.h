#pragma once
// The playlist window: files dropped on its list are probed once and listed
// under their titles; a double-click plays an entry on the bar.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "music/drop_queue.h"
#include "music/drop_target_win.h"
#include "music/playlist_rules.h"
#include "platform/accessible_list_win.h"
#include "platform/media_player.h"
#include "platform/services_win.h"
#include "platform/window_base_win.h"

namespace velmora {

// What the playlist window asks of the rest of the program.
struct PlaylistHost {
  std::function<void()> savePlaylist;
  std::function<void(int index)> playEntry;  // double-click on entry `index`
  std::function<void()> play, pause, stop;   // the transport commands
  // The window may take the keyboard after a drop: never from the lock.
  std::function<bool()> mayComeForward;
};

class Playlist final : public Window {
 public:
  using ProbeFactory = std::function<std::unique_ptr<MediaPlayer>()>;
  // `makeProbe` makes the probe player DMP; it is called on each worker
  // thread that probes dropped files, and the probe lives on that thread.
  Playlist(Services& services, ProbeFactory makeProbe, PlaylistHost host);
  ~Playlist() override;

  // Creates the window centred on the screen with an empty list and
  // continuous play checked, and shows it without an owner.
  bool Open();
  // Closes the window; closing saves the list first.
  void Close();
  // The Exit label: save, then move out of sight above the screen.
  void ExitB_Click();

  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Title(int index) const { return entries_[static_cast<size_t>(index)].title; }
  const std::string& Path(int index) const { return entries_[static_cast<size_t>(index)].path; }
  // The list as it stands, from its own data: the control holds no text.
  const std::vector<PlaylistEntry>& Entries() const { return entries_; }
  void Clear();
  void Append(const PlaylistEntry& entry);
  // Replaces the whole list at once: one count for the control, one repaint.
  void SetAll(std::vector<PlaylistEntry> entries);
  // The user added, deleted or cleared entries since the list was last
  // filled from the file or saved to it.
  bool Changed() const { return changed_; }
  void MarkUnchanged() { changed_ = false; }
  // An entry continuous play had to pass over; shown marked until it plays.
  bool Skipped(int index) const { return skipped_[static_cast<size_t>(index)]; }
  // Entry `index` as the list shows it: its title, marked when skipped.
  std::string ShownTitle(int index) const;
  void SetSkipped(int index, bool skipped);
  int Selected() const;
  void Select(int index);
  bool ContinuousPlay() const;

  // One drop: its files are probed off this thread and listed in order as
  // they come; the first failure ends it. A drop made while another is
  // being probed waits for it.
  void AddDroppedFiles(const std::vector<std::string>& paths);
  // A drop is being probed or waits.
  bool Dropping() const { return drops_.Busy(); }
  // "n / total" while a drop is being probed, else empty; shown in the title strip.
  std::wstring ProgressText() const;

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
  // A drop is waiting, or a worker has probed a file or ended.
  static constexpr UINT kDropMessage = WM_APP + 1;
  // A drop has come: the window comes forward with the list focused, once
  // the dragging program has been answered.
  static constexpr UINT kDroppedMessage = WM_APP + 2;
  // More probes at once gain nothing under Wine; more graphs at once were
  // not measured as safe.
  static constexpr int kProbeWorkers = 4;

  // Places, at the window's DPI (playlist_layout_win.cpp).
  RECT TitleRect() const;
  RECT ExitRect() const;
  RECT ListRect() const;
  RECT ProgressRect() const;
  void OnDpiChanged(int dpi, const RECT& suggested);

  // Painting (playlist_paint_win.cpp).
  void CreateFonts();
  int ItemHeight() const;
  void DrawEntry(const DRAWITEMSTRUCT& item);
  void Paint(HDC dc) override;
  // The list's colours, item height and entries.
  bool OnListDrawing(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  // Input (playlist_input_win.cpp).
  static LRESULT CALLBACK ListProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  bool OnPointer(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  void ShowMenu();
  void ShowMenuAt(POINT at);
  // Shift+F10 or the context-menu key: the menu at the selected row, or at
  // the list's corner when no row is selected or in view.
  void ShowMenuFromKeyboard();
  void MusicList_DblClick();
  // The window is active: the keyboard goes to the list, its only control.
  void FocusList();

  // Drops and their progress counter (playlist_drops_win.cpp).
  DropQueueHost DropHost();
  void ShowProgress();

  Services& services_;
  ProbeFactory makeProbe_;
  PlaylistHost host_;
  // The list box holds no data of its own (it draws from entries_), so a
  // hundred thousand entries go in as one count.
  HWND MusicList = nullptr;
  std::vector<PlaylistEntry> entries_;  // titles as MusicList shows them, paths as PathList holds them
  std::vector<bool> skipped_;           // index for index with entries_
  bool changed_ = false;
  HMENU PlayListMenu = nullptr;
  HFONT listFont_ = nullptr, exitFont_ = nullptr;
  HBRUSH black_ = nullptr;
  HBITMAP title_ = nullptr;
  HWND tooltip_ = nullptr;
  // The list as a screen reader hears it: named by the title strip, the
  // entries as drawn.
  AccessibleList listReader_;
  FileDropTarget dropTarget_;
  // Where the probe workers post their wake-ups: the open window, read off its thread.
  std::atomic<HWND> dropWindow_{nullptr};
  DropQueue drops_;
  std::wstring progress_;  // as drawn
  bool exitArmed_ = false;
  bool titleArmed_ = false;  // the left button went down on the title strip
  int dpi_ = 96;
};

}  // namespace velmora
