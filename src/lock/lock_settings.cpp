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
  std::string message = complete ? (*lines)[kMessageLine] : std::string();
  WipeLines(*lines);  // line 1 may be a clear password
  if (!complete) return std::nullopt;
  return message;
}

UnlockResult AttemptUnlock(const LineFiles& files, std::string& typedUtf8) {
  std::optional<std::vector<std::string>> lines = files.Read(kSettingsFile);
  UnlockResult result = UnlockResult::SettingsUnreadable;
  if (lines && lines->size() > kPasswordLine)
    result = CheckPassword(typedUtf8, (*lines)[kPasswordLine]) ? UnlockResult::Unlocked : UnlockResult::WrongPassword;
  if (lines) WipeLines(*lines);
  WipePassword(typedUtf8);
  return result;
}

}  // namespace velmora
