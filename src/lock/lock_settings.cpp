#include "lock/lock_settings.h"

#include "common/password_record.h"
#include "common/settings_file.h"

namespace velmora {

namespace {

void WipeLines(std::vector<std::string>& lines) {
  for (std::string& line : lines) WipeText(line);
}

}  // namespace

void WipeText(std::string& text) {
  // Through a volatile pointer: a plain fill of memory about to be freed
  // may be dropped as a dead store.
  volatile char* p = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) p[i] = '\0';
  text.clear();
}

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
  WipeText(typedUtf8);
  return result;
}

}  // namespace velmora
