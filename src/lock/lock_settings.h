#pragma once
// What the lock reads from "Setting", afresh at each opening and each
// unlock attempt: the message (line 2) and the password line (line 1).
#include <optional>
#include <string>

#include "common/line_file.h"

namespace velmora {

// Line 2 exactly as read; nullopt when the file is missing, unreadable or
// shorter than two lines.
std::optional<std::string> ReadLockMessage(const LineFiles& files);

enum class UnlockResult { Unlocked, WrongPassword, SettingsUnreadable };

// Reads line 1 and checks `typedUtf8` against it. The typed copy and the
// password line are wiped before it returns, whatever the result.
UnlockResult AttemptUnlock(const LineFiles& files, std::string& typedUtf8);

}  // namespace velmora
