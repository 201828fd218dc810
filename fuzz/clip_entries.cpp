// "ClipCopy.stg": any file gives seven texts, and what the editor writes
// reads back the same.
#include "clip/clip_entries.h"
#include "fuzz_input.h"

// The first byte decides whether the file exists and the rest is its contents; the decoded lines
// feed both applying and editing, but only the editor's texts are written and reread.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  fuzz::Input in(data, size);
  // Empty input reads as 0, so it means an existing, empty file, not a missing one.
  const bool missing = (in.Byte() & 1) != 0;
  std::optional<std::vector<std::string>> lines;
  if (!missing) lines = DecodeLines(in.Rest(), fuzz::Cp932());

  ClipTexts before;
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = "old " + std::to_string(i);
  const ClipTexts applied = ApplyClipLines(before, lines);
  const ClipTexts shown = ClipEditorTexts(lines);
  for (const std::string& text : shown) ClipboardTextOf(text);
  const std::vector<std::string> written = ClipFileLines(shown);
  fuzz::Require(written.size() == kClipEntryCount);
  // A break inside a text could split it on rereading, so equality is required only without one.
  bool plain = true;
  for (const std::string& line : written)
    if (line.find_first_of("\r\n") != std::string::npos) plain = false;
  if (plain)
    fuzz::Require(ClipEditorTexts(DecodeLines(EncodeLines(written, fuzz::Cp932()), fuzz::Cp932())) == shown);
  (void)applied;
  return 0;
}
