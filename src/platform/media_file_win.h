#pragma once
// What the player and the probe both need of a music file: its full path,
// whether it can be opened at all, and its tags.
#include <windows.h>

#include <string>

namespace velmora {

// The full path of `path`, or empty when there is none.
std::wstring FullMediaPath(const std::wstring& path);
// An existing file, not a folder.
bool IsPlainFile(const std::wstring& full);
// The file exists but DirectShow found nothing it can play in it.
bool IsUnplayable(HRESULT hr);
// Title and artist from the file's tags; both empty when it has none.
void ReadTags(const std::wstring& full, std::string& title, std::string& author);

}  // namespace velmora
