#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eg {

// Number formatting and parsing by the conventions of one culture.
// "en-US" is the fixed culture of the spawn table; the current culture is a
// setting of the engine, and a decimal-comma culture such as "de-DE" can be
// chosen to test saved games. Known names: "en-US", "de-DE", "fr-FR".
class NumberCulture {
 public:
  static const NumberCulture& EnUs();
  // A known culture by name, or nothing.
  static std::optional<NumberCulture> Named(std::string_view name);

  const std::string& Name() const { return name_; }
  char DecimalSeparator() const { return decimal_; }
  char GroupSeparator() const { return group_; }

  // Decimal numbers: blanks around, a sign, digits with group separators,
  // the decimal separator, an exponent. Nothing else may follow. Group
  // separators count only between the first digit and the decimal separator
  // ("1,5" is 15 in en-US). No "NaN" or "Infinity"; a value too large for
  // the type fails, one too small becomes zero.
  std::optional<double> ParseDouble(std::string_view text) const;
  std::optional<float> ParseFloat(std::string_view text) const;
  // Integers: blanks around and a sign; no separators.
  std::optional<int32_t> ParseInt(std::string_view text) const;

  // Fixed number of decimals (0 to kMaxDecimals), as the format "0.00" does
  // for 2: the value is taken to 15 significant digits, then rounded half
  // away from zero, so 0.125 gives "0.13" and 2.675 gives "2.68". A result
  // of zero never carries a minus sign.
  std::string FormatFixed(double value, int decimals) const;
  // At most seven significant digits, no trailing zeros, no exponent for the
  // magnitudes a game uses: 0.8, 1.25, 12. Below 1e-4 or from 1e7 on (after
  // rounding) it writes "1.5E-05", "1E+07". Zero is "0", never "-0".
  std::string FormatGeneral(float value) const;

  static constexpr int kMaxDecimals = 100;

 private:
  NumberCulture(std::string name, char decimal, char group)
      : name_(std::move(name)), decimal_(decimal), group_(group) {}
  std::string name_;
  char decimal_;
  char group_;
};

}  // namespace eg
