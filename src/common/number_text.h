#pragma once
// Numbers as the user's locale writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct NumberFormat {
  std::string decimal = ".";
  std::string negative = "-";
};

// Whole values without a decimal point ("6525", "-120", "0"); fractions with
// the locale's separator and at most seven significant digits.
std::string FormatSingle(float value, const NumberFormat& fmt);
std::string FormatInt16(std::int16_t value, const NumberFormat& fmt);

// nullopt for empty text, text that is not a number, or a value out of range.
std::optional<float> ParseSingle(std::string_view text, const NumberFormat& fmt);
// Fractions round half to even, as a 16-bit conversion of a number does.
std::optional<std::int16_t> ParseInt16(std::string_view text, const NumberFormat& fmt);

}  // namespace velmora
