#pragma once
// The window watcher over User32: looks at the foreground window and the
// bar, moves the bar and nothing else. On Windows it also forwards the
// system's notices of a change to the bar as messages; under Wine none come.
#include <windows.h>

#include "platform/window_watcher.h"

namespace velmora {

class Win32WindowWatcher final : public WindowWatcher {
 public:
  // Notices reach `bar` as `notice` with wParam kForegroundNotice or kHintNotice.
  static constexpr WPARAM kForegroundNotice = 1;
  static constexpr WPARAM kHintNotice = 2;

  explicit Win32WindowWatcher(HWND bar);
  ~Win32WindowWatcher() override;
  Win32WindowWatcher(const Win32WindowWatcher&) = delete;
  Win32WindowWatcher& operator=(const Win32WindowWatcher&) = delete;

  Glance Look() override;
  WindowView Describe(WindowId id) override;
  WindowId TopWindowOfProcess(WindowId id) override;
  BarView Bar() override;
  bool BarAbove(WindowId other) override;
  void StepBack() override;
  void Raise() override;
  void Refresh() override;

  // WinEvent hooks (foreground, minimise start and end, the foreground
  // window's moves) and the shell's full-screen notice for app bars; `appBar`
  // is the message the shell sends its notices as. Once; the destructor or
  // StopNotices ends them.
  void StartNotices(UINT notice, UINT appBar);
  void StopNotices();
  // The bar took the last notice posted: the next one may be posted.
  void NoticeTaken() { noticePending_ = false; }

 private:
  static void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD,
                                  DWORD);
  void Post(WPARAM kind);
  bool Cloaked(HWND hwnd);

  HWND bar_;
  DWORD pid_;
  UINT notice_ = 0;
  bool noticePending_ = false;
  bool appBar_ = false;
  HWINEVENTHOOK hooks_[3] = {};
  using CloakedQuery = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  CloakedQuery dwmAttribute_ = nullptr;
  bool dwmLoaded_ = false;
};

}  // namespace velmora
