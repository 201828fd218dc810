#pragma once
// A password box: an edit whose typed text stays in it. Nothing copies or
// cuts it to the clipboard, by key, menu or message, whoever asks; its text
// and its length are answered to its own thread only, and its mask changes
// for no one. Pasting and typing work as in any edit.
#include <windows.h>

#include <string>

namespace velmora {

// Guards `edit` for as long as it lives and masks it with `mask`.
bool GuardSecretEdit(HWND edit, wchar_t mask);

// The guarded box's text for its own thread, also while that thread answers
// a message another one sent. Into `out`, so that no copy stays behind;
// the caller wipes it.
void ReadSecretEdit(HWND edit, std::wstring& out);

}  // namespace velmora
