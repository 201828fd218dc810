#include "clip/clip_entries.h"

#include <algorithm>

namespace velmora {

ClipTexts ApplyClipLines(ClipTexts texts, const std::optional<std::vector<std::string>>& lines) {
  if (!lines) return texts;
  const std::size_t n = std::min(lines->size(), kClipEntryCount);
  for (std::size_t i = 0; i < n; ++i) texts[i] = (*lines)[i];
  return texts;
}

ClipTexts ClipEditorTexts(const std::optional<std::vector<std::string>>& lines) {
  return ApplyClipLines(ClipTexts{}, lines);
}

std::vector<std::string> ClipFileLines(const ClipTexts& texts) { return {texts.begin(), texts.end()}; }

std::optional<std::string> ClipboardTextOf(std::string_view entry) {
  if (entry.empty()) return std::nullopt;
  return std::string(entry);
}

}  // namespace velmora
