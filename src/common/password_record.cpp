/*
 * Turns a password into a one-line salted record and checks typed text against such a line. Making
 * and checking both run Pbkdf2HmacSha256, so a check repeats the derivation with the salt and
 * count taken from the line and compares the resulting keys. ParseRecord alone decides what counts
 * as a record: CheckPassword and IsPasswordRecord both go through it, and CheckPassword compares a
 * line it refuses as plain text.
 */
#include "common/password_record.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/pbkdf2.h"
#include "platform/system_crypto.h"

namespace velmora {

namespace {

constexpr std::string_view kTag = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;

struct Record {
  long long count = 0;
  std::array<unsigned char, kSaltBytes> salt{};
  std::array<unsigned char, kKeyBytes> key{};
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text must be exactly 2 * N digits of either case, so a 16-byte salt takes 32; "fF" gives 15
// * 16 + 15 = 255. A bad digit leaves `out` partly written, and ParseRecord then drops the whole
// record.
template <std::size_t N>
bool ParseHex(std::string_view text, std::array<unsigned char, N>& out) {
  if (text.size() != 2 * N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    const int hi = HexValue(text[2 * i]), lo = HexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return true;
}

// Digits only, at least 1, at most the bound; stops counting past the bound,
// so no length of digits overflows.
bool ParseCount(std::string_view text, long long& out) {
  if (text.empty()) return false;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > kMaxPasswordRecordCount) return false;
  }
  if (value < 1) return false;
  out = value;
  return true;
}

std::optional<Record> ParseRecord(std::string_view line) {
  std::array<std::string_view, 4> fields;
  std::size_t n = 0;
  for (;;) {
    // The last field has no '$' after it, so find gives npos and substr takes the rest. An empty
    // line yields one empty field and fails the test for four below.
    const std::size_t dollar = line.find('$');
    if (n == fields.size()) return std::nullopt;  // a fifth field
    fields[n++] = line.substr(0, dollar);
    if (dollar == std::string_view::npos) break;
    line.remove_prefix(dollar + 1);
  }
  Record r;
  if (n != 4 || fields[0] != kTag || !ParseCount(fields[1], r.count) || !ParseHex(fields[2], r.salt) ||
      !ParseHex(fields[3], r.key))
    return std::nullopt;
  return r;
}

template <std::size_t N>
std::string Hex(const std::array<unsigned char, N>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * N);
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace

std::optional<std::string> MakePasswordRecord(std::string_view passwordUtf8) {
  Record r;
  r.count = kPasswordRecordCount;
  if (!SystemRandomBytes(r.salt)) return std::nullopt;
  auto key = Pbkdf2HmacSha256(passwordUtf8, r.salt, r.count, kKeyBytes);
  if (!key) return std::nullopt;
  std::copy(key->begin(), key->end(), r.key.begin());
  // The key now sits in r.key as well, so each copy is wiped as soon as it has been used.
  WipeBytes(key->data(), key->size());
  std::string line = std::string(kTag) + "$" + std::to_string(r.count) + "$" + Hex(r.salt) + "$" + Hex(r.key);
  WipeBytes(r.key.data(), r.key.size());
  return line;
}

bool CheckPassword(std::string_view typedUtf8, std::string_view passwordLine) {
  const std::optional<Record> record = ParseRecord(passwordLine);
  if (!record) return typedUtf8 == passwordLine;
  // The line's own count is used, not kPasswordRecordCount, so records made with a different count
  // still check.
  auto key = Pbkdf2HmacSha256(typedUtf8, record->salt, record->count, kKeyBytes);
  if (!key) return false;
  const bool same = SameBytes(*key, record->key);
  WipeBytes(key->data(), key->size());
  return same;
}

bool IsPasswordRecord(std::string_view passwordLine) { return ParseRecord(passwordLine).has_value(); }

void WipePassword(std::string& text) {
  // Wiping comes before clear(), which sets the size to 0 and would leave WipeBytes nothing to
  // overwrite.
  WipeBytes(text.data(), text.size());
  text.clear();
}

}  // namespace velmora
