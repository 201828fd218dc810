/*
 * Converts between the clip file's lines, the entries and the clipboard text without keeping
 * state. Loading for the menu and for the editor shares one rule and differs only in the texts it
 * starts from.
 */
#include "clip/clip_entries.h"

#include <algorithm>

namespace velmora {

ClipTexts ApplyClipLines(ClipTexts texts, const std::optional<std::vector<std::string>>& lines) {
  if (!lines) return texts;
  // Bounds both sides: 3 lines change only texts[0] to texts[2], and of 9 lines the last two are
  // dropped.
  const std::size_t n = std::min(lines->size(), kClipEntryCount);
  for (std::size_t i = 0; i < n; ++i) texts[i] = (*lines)[i];
  return texts;
}

ClipTexts ClipEditorTexts(const std::optional<std::vector<std::string>>& lines) {
  return ApplyClipLines(ClipTexts{}, lines);
}

std::vector<std::string> ClipFileLines(const ClipTexts& texts) {
  std::vector<std::string> lines;
  lines.reserve(texts.size());
  for (const std::string& text : texts) {
    // A line break would split the entry in two and push the last one out.
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        // Steps over the LF of a pair, so "a\r\nb" becomes "a b" with one space.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line += ' ';
      } else {
        line += text[i];
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<std::string> ClipboardTextOf(std::string_view entry) {
  if (entry.empty()) return std::nullopt;
  return std::string(entry);
}

}  // namespace velmora
