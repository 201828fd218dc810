#pragma once
// What "Setting" holds, as the settings dialog reads and writes it, and the
// start-up switches as the bar's start reads them.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_text.h"

namespace velmora {

// Check-box values as the file writes them.
enum class CheckValue { Unchecked = 0, Checked = 1, Greyed = 2 };

struct SettingsValues {
  std::string storedPasswordLine;  // never shown
  std::string message;
  // ClearRubbishBinC, ClearRecentC, ClearBgmListC
  std::array<CheckValue, 3> switches{CheckValue::Unchecked, CheckValue::Unchecked, CheckValue::Unchecked};
};

// LoadSettings: reads in order and stops at the first failure (no file, a
// missing line, a switch that is not a whole 0, 1 or 2 after rounding);
// what came before it stays, the rest keeps its default.
SettingsValues ParseSettings(const std::optional<std::vector<std::string>>& lines, const NumberFormat& fmt);

using RecordMaker = std::function<std::optional<std::string>(std::string_view passwordUtf8)>;

// SaveSettings: the five lines. Line 1 is a new record of the typed password;
// with none typed, the stored record as it stands, or a record of the stored
// clear text. nullopt when no record could be made.
std::optional<std::vector<std::string>> SettingsLines(const SettingsValues& values, std::string_view typedPassword,
                                                      const RecordMaker& makeRecord);

// A start-up switch: on exactly when the line reads as the number 1; nullopt
// when it is no number at all (which ends the start-up actions).
std::optional<bool> StartupSwitchOn(std::string_view line, const NumberFormat& fmt);

struct StartupActions {
  // Each returns false when it failed, which ends the rest silently.
  std::function<bool()> emptyRecycleBin, clearRecentDocuments, deletePlaylist;
};

// The start-up clean-ups of lines 3 to 5, in order, each after the one before
// has finished; the first failure ends it.
void RunStartupSwitches(const std::optional<std::vector<std::string>>& lines, const NumberFormat& fmt,
                        const StartupActions& actions);

}  // namespace velmora
