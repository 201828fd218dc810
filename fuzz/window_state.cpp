// "Load.stg": any file gives a place and width, and that state writes and
// reads back without a fault.
#include "bar/window_state.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  fuzz::Input in(data, size);
  const NumberFormat fmt = fuzz::FormatFor(in.Byte());
  const bool missing = (in.Byte() & 1) != 0;
  std::optional<std::vector<std::string>> lines;
  if (!missing) lines = DecodeLines(in.Rest(), fuzz::Cp932());
  const WindowState state = ParseWindowState(lines, fmt);
  const std::vector<std::string> written = FormatWindowState(state, fmt);
  fuzz::Require(written.size() == 3);
  ParseWindowState(DecodeLines(EncodeLines(written, fuzz::Cp932()), fuzz::Cp932()), fmt);
  return 0;
}
