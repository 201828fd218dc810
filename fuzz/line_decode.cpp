// Decoding a line file: any bytes give lines, and lines the program writes
// read back as they were.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = DecodeLines(bytes, fuzz::Cp932());
  // A line break never survives inside a line; the writer turns lines back
  // into a file the decoder reads the same.
  bool plain = true;
  for (const std::string& line : lines) {
    fuzz::Require(line.find('\n') == std::string::npos);
    if (line.find('\r') != std::string::npos) plain = false;
  }
  if (plain) fuzz::Require(DecodeLines(EncodeLines(lines, fuzz::Cp932()), fuzz::Cp932()) == lines);
  return 0;
}
