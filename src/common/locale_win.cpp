/*
 * Asks Windows for the user's number signs and the exe's folder, both returned as UTF-8.
 */
#include "common/locale_win.h"

#include <windows.h>

#include "platform/wide_win.h"

namespace velmora {

NumberFormat UserNumberFormat() {
  NumberFormat fmt;
  wchar_t buf[16];
  // The length includes the terminating null: 1 is an empty string, 0 a failure, and both keep the
  // default.
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buf, 16) > 1) fmt.decimal = Utf8(buf);
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SNEGATIVESIGN, buf, 16) > 1) fmt.negative = Utf8(buf);
  return fmt;
}

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result equal to the buffer size means a truncated path, so the buffer doubles, 260 to 520,
    // and the call repeats.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  if (slash != std::wstring::npos) path.resize(slash);
  return Utf8(path);
}

}  // namespace velmora
