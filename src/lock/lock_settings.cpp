/*
 * Fetches the message or the password line from the settings file, wiping the lines read before
 * returning, and runs an unlock attempt as read, check, wipe. A file too short for the wanted line
 * counts as unreadable.
 */
#include "lock/lock_settings.h"

#include "common/password_record.h"
#include "common/settings_file.h"

namespace velmora {

namespace {

void WipeLines(std::vector<std::string>& lines) {
  for (std::string& line : lines) WipePassword(line);
}

}  // namespace

std::optional<std::string> ReadLockMessage(const LineFiles& files) {
  std::optional<std::vector<std::string>> lines = files.Read(kSettingsFile);
  if (!lines) return std::nullopt;
  const bool complete = lines->size() > kMessageLine;
  // Copied out before the wipe, which destroys the line it comes from.
  std::string message = complete ? (*lines)[kMessageLine] : std::string();
  WipeLines(*lines);  // line 1 may be a clear password
  if (!complete) return std::nullopt;
  return message;
}

// On failure `out` keeps whatever it held.
bool ReadPasswordLine(const LineFiles& files, std::string& out) {
  std::optional<std::vector<std::string>> lines = files.Read(kSettingsFile);
  if (!lines) return false;
  const bool complete = lines->size() > kPasswordLine;
  // Assigned, not moved: a moved short string leaves its bytes behind.
  if (complete) out.assign((*lines)[kPasswordLine]);
  WipeLines(*lines);
  return complete;
}

bool CheckAndWipe(std::string& typedUtf8, std::string& passwordLine) {
  // The answer is taken first, since the wipes destroy both inputs.
  const bool ok = CheckPassword(typedUtf8, passwordLine);
  WipePassword(typedUtf8);
  WipePassword(passwordLine);
  return ok;
}

UnlockResult AttemptUnlock(const LineFiles& files, std::string& typedUtf8) {
  std::string line;
  if (!ReadPasswordLine(files, line)) {
    // CheckAndWipe is not reached on this path, so the typed text is wiped here.
    WipePassword(typedUtf8);
    return UnlockResult::SettingsUnreadable;
  }
  return CheckAndWipe(typedUtf8, line) ? UnlockResult::Unlocked : UnlockResult::WrongPassword;
}

}  // namespace velmora
