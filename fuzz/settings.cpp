// "Setting": any file gives values, the start-up switches never run out of
// order, and what the dialog writes reads back the same.
#include "common/settings_file.h"
#include "fuzz_input.h"
#include "settings/settings_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  fuzz::Input in(data, size);
  const NumberFormat fmt = fuzz::FormatFor(in.Byte());
  const std::uint8_t flags = in.Byte();
  const std::string typed(in.Piece());
  std::optional<std::vector<std::string>> lines;
  if (!(flags & 1)) lines = DecodeLines(in.Rest(), fuzz::Cp932());

  const SettingsValues values = ParseSettings(lines, fmt);
  std::string order;
  StartupActions actions;
  actions.emptyRecycleBin = [&] { order += 'r'; return (flags & 2) == 0; };
  actions.clearRecentDocuments = [&] { order += 'c'; return (flags & 4) == 0; };
  actions.deletePlaylist = [&] { order += 'p'; return true; };
  RunStartupSwitches(lines, fmt, actions);
  // In file order, each at most once, nothing after a failed one.
  std::size_t last = 0;
  for (const char c : order) {
    const std::size_t at = std::string_view("rcp").find(c) + 1;
    fuzz::Require(at > last);
    last = at;
  }
  if (flags & 2) fuzz::Require(order.find('r') == std::string::npos || order.back() == 'r');
  if (flags & 4) fuzz::Require(order.find('c') == std::string::npos || order.back() == 'c');
  if (lines) for (const std::string& line : *lines) StartupSwitchOn(line, fmt);

  // A stand-in record maker: the real one spends a PBKDF2 run per call.
  const RecordMaker maker = [](std::string_view password) -> std::optional<std::string> {
    return "made:" + std::string(password);
  };
  const auto written = SettingsLines(values, typed, maker);
  if (!written) return 0;
  fuzz::Require(written->size() == kSettingsLineCount);
  bool plain = true;
  for (const std::string& line : *written)
    if (line.find_first_of("\r\n") != std::string::npos) plain = false;
  if (!plain) return 0;
  const SettingsValues back =
      ParseSettings(DecodeLines(EncodeLines(*written, fuzz::Cp932()), fuzz::Cp932()), fmt);
  fuzz::Require(back.message == values.message && back.switches == values.switches);
  return 0;
}
