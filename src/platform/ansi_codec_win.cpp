#include "platform/ansi_codec_win.h"

#include <windows.h>

#include "platform/wide_win.h"

namespace velmora {

std::optional<std::string> Win32AnsiCodec::FromUtf8(std::string_view utf8) const {
  if (utf8.empty()) return std::string{};
  const std::wstring wide = Wide(utf8);
  BOOL usedDefault = FALSE;
  // No best-fit mapping: a character the code page lacks must be reported,
  // not quietly written as a look-alike or "?".
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                    nullptr, 0, nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, &usedDefault);
  if (usedDefault) return std::nullopt;
  // Round trip as a last check: some code pages map silently.
  const int back = MultiByteToWideChar(CP_ACP, 0, out.data(), n, nullptr, 0);
  std::wstring check(static_cast<size_t>(back), L'\0');
  MultiByteToWideChar(CP_ACP, 0, out.data(), n, check.data(), back);
  if (check != wide) return std::nullopt;
  return out;
}

std::string Win32AnsiCodec::ToUtf8(std::string_view ansi) const {
  if (ansi.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
  std::string utf8 = Utf8(wide);
  SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));  // may be a clear password
  return utf8;
}

}  // namespace velmora
