#pragma once
// The seven clip entries: their file, and what loading, saving and copying
// do with them.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr std::string_view kClipCopyFile = "ClipCopy.stg";
inline constexpr std::size_t kClipEntryCount = 7;

// Entry order, which is also the file's line order: mail address 1 and 2,
// home-page address, other 1 to 4.
using ClipTexts = std::array<std::string, kClipEntryCount>;

// The file's lines, in order, replace the texts from the first entry on;
// loading stops at the first missing line (entries past it keep what they
// had) and lines past the seventh are ignored. No file changes nothing.
ClipTexts ApplyClipLines(ClipTexts texts, const std::optional<std::vector<std::string>>& lines);

// The editor's boxes: empty, then filled from the file the same way.
ClipTexts ClipEditorTexts(const std::optional<std::vector<std::string>>& lines);

// What OK writes: all seven texts, one line each, as they stand but for
// their line breaks (CR LF, LF or CR), each of which becomes a space.
std::vector<std::string> ClipFileLines(const ClipTexts& texts);

// What a copy puts on the clipboard: the entry exactly as stored ("&"
// included, spaces kept); nothing for an empty entry, which beeps instead.
std::optional<std::string> ClipboardTextOf(std::string_view entry);

}  // namespace velmora
