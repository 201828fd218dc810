/*
 * Converts the settings file's lines to dialog values and back, and runs the start-up clean-ups
 * they switch on. The dialog and the start read the same switch lines by different rules:
 * ParseSettings rounds to a whole number, while StartupSwitchOn compares the unrounded value with
 * 1. A line of "1.4" therefore shows as checked but runs nothing.
 */
#include "settings/settings_rules.h"

#include "common/line_file.h"
#include "common/password_record.h"
#include "common/settings_file.h"

namespace velmora {

namespace {
// Index i here, in SettingsValues::switches and in RunStartupSwitches' table must mean the same
// switch; reorder all three together.
constexpr std::size_t kSwitchLines[] = {kClearRubbishBinLine, kClearRecentLine, kClearBgmListLine};
}

SettingsValues ParseSettings(const std::optional<std::vector<std::string>>& lines, const NumberFormat& fmt) {
  SettingsValues v;
  if (!lines) return v;
  if (lines->size() <= kPasswordLine) return v;
  v.storedPasswordLine = (*lines)[kPasswordLine];
  if (lines->size() <= kMessageLine) return v;
  v.message = (*lines)[kMessageLine];
  for (std::size_t i = 0; i < v.switches.size(); ++i) {
    if (lines->size() <= kSwitchLines[i]) return v;
    // Blanks allowed, fractions rounded half to even, as a 16-bit read does.
    const std::optional<std::int16_t> n = ParseInt16((*lines)[kSwitchLines[i]], fmt);
    // "2.5" rounds to 2 and passes; "3" stops the reading, leaving this switch and the later ones
    // unchecked.
    if (!n || *n < 0 || *n > 2) return v;
    v.switches[i] = static_cast<CheckValue>(*n);
  }
  return v;
}

std::optional<std::vector<std::string>> SettingsLines(const SettingsValues& values, std::string_view typedPassword,
                                                      const RecordMaker& makeRecord) {
  std::optional<std::string> line1;
  // An empty typed password means "keep the present one", so it cannot be used to clear it.
  if (!typedPassword.empty())
    line1 = makeRecord(typedPassword);
  else if (IsPasswordRecord(values.storedPasswordLine))
    line1 = values.storedPasswordLine;  // kept byte for byte
  else
    line1 = makeRecord(values.storedPasswordLine);  // a clear password, or none at all
  // Gives up before any line is built, so the caller never gets a partial set.
  if (!line1) return std::nullopt;
  std::vector<std::string> lines(kSettingsLineCount);
  lines[kPasswordLine] = std::move(*line1);
  lines[kMessageLine] = LineBreaksToSpaces(values.message);  // a pasted CR would cut the file
  for (std::size_t i = 0; i < values.switches.size(); ++i)
    lines[kSwitchLines[i]] = std::to_string(static_cast<int>(values.switches[i]));
  return lines;
}

std::optional<bool> StartupSwitchOn(std::string_view line, const NumberFormat& fmt) {
  const std::optional<float> n = ParseSingle(line, fmt);
  if (!n) return std::nullopt;
  return *n == 1.0f;
}

void RunStartupSwitches(const std::optional<std::vector<std::string>>& lines, const NumberFormat& fmt,
                        const StartupActions& actions) {
  if (!lines) return;
  const std::function<bool()>* run[] = {&actions.emptyRecycleBin, &actions.clearRecentDocuments,
                                        &actions.deletePlaylist};
  // With "1", "x", "1" the first clean-up runs, the second line ends the loop and the third is
  // never reached. A switch that is merely off lets the loop go on.
  for (std::size_t i = 0; i < std::size(kSwitchLines); ++i) {
    if (lines->size() <= kSwitchLines[i]) return;
    const std::optional<bool> on = StartupSwitchOn((*lines)[kSwitchLines[i]], fmt);
    if (!on) return;
    // An action is called only when its switch is on; an empty function then counts as a failure.
    if (*on && !(*run[i] && (*run[i])())) return;
  }
}

}  // namespace velmora
