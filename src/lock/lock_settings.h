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

// Line 1 into `out`, every other copy of the file's lines wiped; false when
// the file is missing, unreadable or empty.
bool ReadPasswordLine(const LineFiles& files, std::string& out);

// Checks `typedUtf8` against the password line, then wipes both, whatever
// the result. Takes as long as the record asks: not for the window's thread.
bool CheckAndWipe(std::string& typedUtf8, std::string& passwordLine);

// ReadPasswordLine, then CheckAndWipe. The typed copy is wiped whatever the result.
UnlockResult AttemptUnlock(const LineFiles& files, std::string& typedUtf8);

}  // namespace velmora
