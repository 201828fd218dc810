#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace velmora {

namespace {

// Replaces the C-locale sign and point of `ascii` with the locale's own.
std::string Localise(std::string_view ascii, const NumberFormat& fmt) {
  std::string out;
  out.reserve(ascii.size() + fmt.negative.size() + fmt.decimal.size());
  if (ascii.starts_with('-')) {
    out += fmt.negative;
    ascii.remove_prefix(1);
  }
  for (char c : ascii) {
    if (c == '.') {
      out += fmt.decimal;
    } else if (c == 'e') {
      out += 'E';
    } else {
      out += c;  // digits and the exponent's own sign
    }
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (prefix.empty() || !text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::string_view TakeDigits(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  std::string_view digits = text.substr(0, n);
  text.remove_prefix(n);
  return digits;
}

// A number as the locale writes it, rewritten in the C form that
// strtod reads. Only the locale's own separator counts as the
// decimal point: with a decimal comma "1.5" is not a number, and no
// thousands separators are accepted, so the text can never mean two things.
struct Scanned {
  std::string ascii;
};

std::optional<Scanned> Scan(std::string_view text, const NumberFormat& fmt) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);

  Scanned out;
  if (TakePrefix(text, fmt.negative) || TakePrefix(text, "-")) {
    out.ascii += '-';
  } else {
    TakePrefix(text, "+");
  }
  std::string_view whole = TakeDigits(text);
  std::string_view fraction;
  if (TakePrefix(text, fmt.decimal)) fraction = TakeDigits(text);
  if (whole.empty() && fraction.empty()) return std::nullopt;

  long long exponent = 0;
  if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
    text.remove_prefix(1);
    bool negative = false;
    if (TakePrefix(text, "-") || TakePrefix(text, fmt.negative)) {
      negative = true;
    } else {
      TakePrefix(text, "+");
    }
    std::string_view digits = TakeDigits(text);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
      // Far beyond any float; saturating keeps the arithmetic defined.
      if (exponent < 1'000'000) exponent = exponent * 10 + (c - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (!text.empty()) return std::nullopt;

  out.ascii += whole.empty() ? std::string_view("0") : whole;
  if (!fraction.empty()) {
    out.ascii += '.';
    out.ascii += fraction;
  }
  if (exponent != 0) {
    out.ascii += 'e';
    out.ascii += std::to_string(exponent);
  }
  return out;
}

// The C form goes through the C library's conversions, which the program
// links anyway: the floating-point std::from_chars and std::to_chars bring
// tables of their own, about 200 kB of the static Windows exe. The program
// never sets a C locale, so their point is ".".
float ReadC(const char* text, char** end, float) { return std::strtof(text, end); }
double ReadC(const char* text, char** end, double) { return std::strtod(text, end); }

// Values too small for the type become zero (the C library keeps their
// sign); values too large are no number at all.
template <typename T>
std::optional<T> Parse(std::string_view text, const NumberFormat& fmt) {
  std::optional<Scanned> scanned = Scan(text, fmt);
  if (!scanned) return std::nullopt;
  const std::string& s = scanned->ascii;
  char* end = nullptr;
  const T value = ReadC(s.c_str(), &end, T{});
  if (end != s.c_str() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatSingle(float value, const NumberFormat& fmt) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? fmt.negative + "Infinity" : std::string("Infinity");
  if (value == 0) return "0";  // also -0
  // Seven significant digits, the precision a single-precision number is
  // shown with; the shortest form, so whole values carry no point.
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "0";  // cannot happen with this buffer
  return Localise(std::string_view(buf, static_cast<std::size_t>(n)), fmt);
}

std::string FormatInt16(std::int16_t value, const NumberFormat& fmt) {
  char buf[8];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc{}) return "0";  // cannot happen with this buffer
  return Localise(std::string_view(buf, static_cast<std::size_t>(end - buf)), fmt);
}

std::optional<float> ParseSingle(std::string_view text, const NumberFormat& fmt) {
  return Parse<float>(text, fmt);
}

std::optional<std::int16_t> ParseInt16(std::string_view text, const NumberFormat& fmt) {
  std::optional<double> value = Parse<double>(text, fmt);
  if (!value) return std::nullopt;
  // Round half to even without depending on the floating-point environment.
  double whole = std::floor(*value);
  double part = *value - whole;
  if (part > 0.5 || (part == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  if (whole < std::numeric_limits<std::int16_t>::min() ||
      whole > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(whole);
}

}  // namespace velmora
