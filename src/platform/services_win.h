#pragma once
// The Windows services the program calls, behind small interfaces so that a
// test can put a recording fake where the real call would touch the host
// (power commands, the recycle bin, the recent-documents list).
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/screen_rect.h"
#include "platform/shell_method.h"
#include "platform/text_codec.h"

namespace velmora {

class WindowManager {
 public:
  virtual ~WindowManager() = default;
  // SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST, no move, no size, shown.
  virtual void SetTopmost(HWND hwnd, bool topmost) = 0;
  // Hands the held left button to the system's move loop; returns when released.
  virtual void StartMoveLoop(HWND hwnd) = 0;
  // WM_SYSCOMMAND SC_SCREENSAVE to the window, synchronously.
  virtual void SendScreenSaveCommand(HWND hwnd) = 0;
  // Shows a pop-up menu at a screen point and waits until it closes;
  // returns the chosen entry's identifier, 0 for none.
  virtual UINT TrackPopup(HMENU menu, HWND owner, POINT at) = 0;
  // Every monitor of the desktop with its work area, as it is now.
  virtual std::vector<MonitorArea> Monitors() = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Creates the shell object, calls one method, releases it. S_OK, or the
  // failure's code (the object's creation or the method's own).
  virtual HRESULT Call(ShellMethod method) = 0;
  // Starts a complete command line with a show state; does not wait. S_OK,
  // or the system's error as an HRESULT.
  virtual HRESULT StartProcess(std::wstring_view commandLine, int showState) = 0;
  // Every drive's bin, no question, no progress, no sound; `owner` is the
  // window the system may attach its own messages to.
  virtual void EmptyRecycleBin(HWND owner = nullptr) = 0;
  virtual void ClearRecentDocuments() = 0;
};

class Feedback {
 public:
  virtual ~Feedback() = default;
  virtual void Beep() = 0;
  // A modal message box with an OK button; `icon` is MB_ICON*. While
  // gathering, it waits for EndGathering instead.
  void Message(HWND owner, std::wstring_view text, std::wstring_view title, UINT icon);
  // Between the two, messages are kept; EndGathering shows them as one box
  // (one text after another, a blank line between), or nothing if none came.
  void BeginGathering();
  void EndGathering(HWND owner);
  // A modal question with Yes and No (No the default); true for Yes. Asked
  // at once, also while gathering: the caller waits for the answer.
  virtual bool Confirm(HWND owner, std::wstring_view text, std::wstring_view title) = 0;

 protected:
  // The box itself.
  virtual void Show(HWND owner, std::wstring_view text, std::wstring_view title, UINT icon) = 0;

 private:
  bool gathering_ = false;
  std::wstring gatheredText_, gatheredTitle_;
  UINT gatheredIcon_ = 0;
};

struct Services {
  WindowManager& windows;
  Shell& shell;
  Feedback& feedback;
  FileSystem& files;
  const AnsiCodec& codec;
};

// The real services.
class Win32WindowManager final : public WindowManager {
 public:
  void SetTopmost(HWND hwnd, bool topmost) override;
  void StartMoveLoop(HWND hwnd) override;
  void SendScreenSaveCommand(HWND hwnd) override;
  UINT TrackPopup(HMENU menu, HWND owner, POINT at) override;
  std::vector<MonitorArea> Monitors() override;
};

class Win32Shell final : public Shell {
 public:
  HRESULT Call(ShellMethod method) override;
  HRESULT StartProcess(std::wstring_view commandLine, int showState) override;
  void EmptyRecycleBin(HWND owner = nullptr) override;
  void ClearRecentDocuments() override;
};

class Win32Feedback final : public Feedback {
 public:
  void Beep() override;
  bool Confirm(HWND owner, std::wstring_view text, std::wstring_view title) override;

 protected:
  void Show(HWND owner, std::wstring_view text, std::wstring_view title, UINT icon) override;
};

}  // namespace velmora
