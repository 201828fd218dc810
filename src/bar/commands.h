/*
 * Defines the bar's commands through one macro list, which is expanded once for the enum here and
 * once for the name table behind NameOf. Adding a command therefore takes a single X(...) entry,
 * and value and name stay in step.
 */
#pragma once
// Every action the bar can run, named after the handler that runs it. Menu
// entries use their own names; the rest are the bar's input handlers.
#include <cstdint>

namespace velmora {

// Every line but the last needs its trailing backslash, and notes inside have to be block
// comments, since a // would swallow the lines joined after it. Order sets the enum values: an
// entry inserted midway shifts all later ones.
#define VELMORA_COMMANDS(X)                                                           \
  /* PopUpMenu1 */                                                                    \
  X(mnuShowPlaylist) X(mnuShowSetting) X(mnuCBCsetting) X(mnuIconMode)                \
  X(mnuCompactMode) X(mnuNormalMode) X(mnuFullMode) X(mnuShowFront) X(mnuStick)       \
  X(mnuVersion) X(mnuExit)                                                            \
  /* PopUpLanchar */                                                                  \
  X(mnuWinF) X(mnuSearchFileAndFolda) X(mnuSearchOtherComputer) X(mnuFileRun)        \
  X(mnuHelpOfWindows) X(mnuShutDown) X(mnuWinP) X(mnuPropertyOfTaskBar)              \
  X(mnuPropertyOfTimeAndDate) X(mnuDisplayP) X(mnuAppP) X(mnuInternetP) X(mnuExp)    \
  X(mnuScanDisk) X(mnuDeflag) X(mnuReg) X(mnuPaint) X(mnuNotepad) X(mnuCalculator)   \
  X(mnuRubbish) X(mnuDeleteRecent) X(mnuJustFastRestart) X(mnuJustRestart)           \
  X(mnuJustLogOff) X(mnuJustShutDown) X(mnuWindowCascade) X(mnuWindowUpDown)         \
  X(mnuWindowRightLeft) X(mnuAllWindowMinimize) X(mnuWindowUndo) X(mnuSuspend)       \
  X(mnuScreanSaver)                                                                   \
  /* PopupClipCopy */                                                                 \
  X(mnuCBCsetting2) X(mnuCCMA1) X(mnuCCMA2) X(mnuCCHP) X(mnuCCother1) X(mnuCCother2)  \
  X(mnuCCother3) X(mnuCCother4)                                                       \
  /* popupPlayer */                                                                   \
  X(mnuShowBGMPL) X(mnuPlay) X(mnuPause) X(mnuStop)                                   \
  /* input on the bar's controls */                                                   \
  X(OpenPopUpMenu1) X(OpenPopUpLanchar) X(OpenPopupPlayer) X(OpenPopupClipCopy)      \
  X(Pic1DblClick) X(StartMove) X(SeekPress) X(SeekMove) X(SeekRelease)               \
  X(BGMLClick) X(ELClick) X(Picture1Click)

// Values run from 0 without gaps: mnuShowPlaylist is 0, mnuShowSetting is 1. Each expansion brings
// its own comma, so Count can follow directly.
enum class Command : std::uint16_t {
#define VELMORA_ENUM(name) name,
  VELMORA_COMMANDS(VELMORA_ENUM)
#undef VELMORA_ENUM
      Count
};

// Count comes last, so it equals the number of entries and is not a command itself.
inline constexpr int kCommandCount = static_cast<int>(Command::Count);

// The result points to a string literal, so the caller never frees it.
const char* NameOf(Command command);

}  // namespace velmora
