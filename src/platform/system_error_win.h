#pragma once
#include <windows.h>

#include <string>

namespace velmora {

// The system's description of an error code in the user's language, UTF-8,
// without the trailing line break; "エラー <code>" when it has none.
std::string SystemErrorText(DWORD code);

}  // namespace velmora
