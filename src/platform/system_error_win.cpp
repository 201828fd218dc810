/*
 * Asks Windows for an error's message, trims it and converts it to UTF-8, falling back to the
 * number.
 */
#include "platform/system_error_win.h"

#include "platform/wide_win.h"

namespace velmora {

std::string SystemErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system stores a pointer in `buffer`, hence the cast and the
  // LocalFree; IGNORE_INSERTS leaves placeholders such as %1 unexpanded.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  if (text.empty()) return "エラー " + std::to_string(code);
  return Utf8(text);
}

}  // namespace velmora
