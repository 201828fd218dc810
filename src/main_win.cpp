// Velmora: the desktop bar. One instance per user session.
#include <windows.h>
#include <objbase.h>

#include "bar/always_on_top_win.h"
#include "bar/bar_accessible_win.h"
#include "bar/clock_tick_win.h"
#include "bar/form1_win.h"
#include "clip/clip_copy_win.h"
#include "common/line_file.h"
#include "common/locale_win.h"
#include "launcher/launcher_win.h"
#include "lock/screen_lock_win.h"
#include "music/background_music_win.h"
#include "music/music_players_win.h"
#include "platform/ansi_codec_win.h"
#include "platform/clipboard_win.h"
#include "platform/file_system_win.h"
#include "platform/pointer_lock_win.h"
#include "platform/services_win.h"
#include "platform/single_instance_win.h"
#include "platform/startup_shortcut_win.h"
#include "platform/system_library_win.h"
#include "settings/settings_and_startup_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace velmora;
  KeepDllSearchToSystem();  // before anything can load a library by name
  SingleInstance instance;
  if (!instance.IsFirst()) return 0;  // another bar runs in this session: end at once, silently

  Win32WindowManager windows;
  Win32Shell shell;
  Win32Feedback feedback;
  Win32FileSystem files;
  Win32AnsiCodec codec;
  Services services{windows, shell, feedback, files, codec};
  LineFiles lineFiles(files, codec, ProgramFolder());

  int rc = 1;
  bool ole = false;
  {
    const NumberFormat fmt = UserNumberFormat();
    Form1 bar(services, lineFiles, fmt);
    if (bar.Create()) {
      const auto player = MakeMusicPlayer();
      MediaPlayer& MP1 = *player;
      BackgroundMusic music(bar, services, lineFiles, MP1, [] { return MakeMusicProbe(); });
      ClockTick tick(bar, MP1, [&music] { music.UpdatePositionBar(); });
      AlwaysOnTop front(bar);
      BarAccessibility reader(bar, MP1);
      Launcher launcher(bar, services);
      Win32Clipboard clipboard;
      ClipCopy clip(bar, services, lineFiles, clipboard);
      Win32StartupShortcut startupShortcut;
      SettingsAndStartup settings(bar, services, lineFiles, fmt, startupShortcut);
      Win32PointerLock pointerLock;
      ScreenLock lock(bar, services, lineFiles, pointerLock);
      // COM and OLE (player, drops) load once the bar is on screen.
      bar.onShown = [&ole] { ole = SUCCEEDED(OleInitialize(nullptr)); };
      bar.Load();
      rc = RunMessageLoop();
    }
    bar.onShown = nullptr;
  }
  if (ole) OleUninitialize();
  return rc;
}
