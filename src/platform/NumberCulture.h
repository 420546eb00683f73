#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eg {

// Number formatting and parsing by the conventions of one culture.
// "en-US" is the fixed culture of the spawn table; the current culture is a
// setting of the engine, and a decimal-comma culture such as "de-DE" can be
// chosen to test saved games.
class NumberCulture {
 public:
  static const NumberCulture& EnUs();
  // A known culture by name, or nothing.
  static std::optional<NumberCulture> Named(std::string_view name);

  const std::string& Name() const { return name_; }
  char DecimalSeparator() const { return decimal_; }
  char GroupSeparator() const { return group_; }

  // Decimal numbers: blanks around, a sign, digits with group separators,
  // the decimal separator, an exponent. Nothing else may follow.
  std::optional<double> ParseDouble(std::string_view text) const;
  std::optional<float> ParseFloat(std::string_view text) const;
  // Integers: blanks around and a sign; no separators.
  std::optional<int32_t> ParseInt(std::string_view text) const;

  // Fixed number of decimals, as the format "0.00" does for 2.
  std::string FormatFixed(double value, int decimals) const;
  // At most seven significant digits, no trailing zeros, no exponent for the
  // magnitudes a game uses: 0.8, 1.25, 12.
  std::string FormatGeneral(float value) const;

 private:
  NumberCulture(std::string name, char decimal, char group)
      : name_(std::move(name)), decimal_(decimal), group_(group) {}
  std::string name_;
  char decimal_;
  char group_;
};

}  // namespace eg
