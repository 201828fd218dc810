// The password record of "Setting" line 1: any line is either a record or a
// clear password, and checking a typed text against it never faults.
#include <string>

#include "common/password_record.h"
#include "fuzz_input.h"

namespace {
// The count field of a line shaped like a record, if it is all digits.
long long CountOf(std::string_view line) {
  const std::size_t a = line.find('$');
  if (a == std::string_view::npos) return -1;
  const std::size_t b = line.find('$', a + 1);
  const std::string_view digits = line.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
  if (digits.empty() || digits.size() > 9) return -1;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  velmora::fuzz::Input in(data, size);
  const std::string_view typed = in.Piece();
  const std::string_view line = in.Rest();
  const bool record = IsPasswordRecord(line);
  // A record's check costs its count in PBKDF2 rounds: only small ones here.
  if (record && CountOf(line) > 64) return 0;
  const bool opens = CheckPassword(typed, line);
  // A clear password opens for itself alone.
  if (!record) velmora::fuzz::Require(opens == (typed == line));
  std::string copy(typed);
  WipePassword(copy);
  return 0;
}
