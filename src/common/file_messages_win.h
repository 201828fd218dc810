#pragma once
// The program's one box for a file it could not read or write: what the file
// holds, its path and the system's reason, over the window that asked.
#include <windows.h>

#include <string_view>

#include "common/file_messages.h"
#include "platform/services_win.h"

namespace velmora {

void TellReadFailure(Feedback& feedback, HWND owner, std::string_view what, const LinesRead& read);
void TellSaveFailure(Feedback& feedback, HWND owner, std::string_view what, std::string_view path,
                     const FileWrite& written);

}  // namespace velmora
