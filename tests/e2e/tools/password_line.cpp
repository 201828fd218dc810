// Makes and checks password lines with the build it is linked into, so that
// a script can hand records from one build to the other:
//   password_line make PASSWORD_HEX        prints a new record
//   password_line check PASSWORD_HEX LINE  prints "opens" (exit 0) or "stays locked" (exit 1)
// The password comes as the hex digits of its UTF-8 bytes: a command line
// under Wine passes through the ANSI code page.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "common/password_record.h"

namespace {

std::optional<std::string> FromHex(const char* hex) {
  const std::size_t n = std::strlen(hex);
  if (n % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < n; i += 2) {
    unsigned value = 0;
    if (std::sscanf(hex + i, "%2x", &value) != 1) return std::nullopt;
    out += static_cast<char>(value);
  }
  return out;
}

int Usage() {
  std::fputs("usage: password_line make PASSWORD_HEX | check PASSWORD_HEX LINE\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::optional<std::string> password = FromHex(argv[2]);
  if (!password) return Usage();
  if (std::strcmp(argv[1], "make") == 0 && argc == 3) {
    const std::optional<std::string> record = velmora::MakePasswordRecord(*password);
    if (!record) {
      std::fputs("password_line: no record could be made\n", stderr);
      return 3;
    }
    std::printf("%s\n", record->c_str());
    return 0;
  }
  if (std::strcmp(argv[1], "check") == 0 && argc == 4) {
    const bool opens = velmora::CheckPassword(*password, argv[3]);
    std::puts(opens ? "opens" : "stays locked");
    return opens ? 0 : 1;
  }
  return Usage();
}
