#include "engine/NumberCulture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/FloatChars.h"

namespace eg {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
  if (s.empty() || (!IsBlank(s.front()) && !IsBlank(s.back()))) return s;  // the usual case
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number rewritten in the form std::from_chars reads (into the
// caller's buffer, never longer than the text), plus the rough power of ten
// of its value, which tells an overflow from an underflow when from_chars
// finds the number out of range, and its digits as one integer times a
// power of ten while they fit, for the exact quick reading below.
struct PlainDecimal {
  size_t size = 0;  // of the rewritten text
  bool negative = false;
  long long magnitude = 0;
  uint64_t mantissa = 0;
  bool mantissaFits = true;  // at most 19 significant digits
  long long scale = 0;       // the value is mantissa × 10^scale
};

// Reads the digits after an 'e'; false when there are none. Saturates, as
// only the sign of a huge exponent matters.
bool ReadExponent(std::string_view s, size_t& i, long long& exponent, char* out, size_t& n) {
  size_t j = i + 1;
  bool negative = false;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
  if (j >= s.size() || !IsDigit(s[j])) return false;
  out[n++] = 'e';
  if (negative) out[n++] = '-';
  long long value = 0;
  for (; j < s.size() && IsDigit(s[j]); ++j) {
    out[n++] = s[j];
    value = std::min(value * 10 + (s[j] - '0'), 1'000'000'000LL);
  }
  exponent = negative ? -value : value;
  i = j;
  return true;
}

// s is trimmed already; out holds at least s.size() characters. The
// counts live in locals, not in plain, so that they stay in registers.
bool ToPlainDecimal(std::string_view s, char decimal, char group, char* out, PlainDecimal& plain) {
  size_t n = 0;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    plain.negative = s[i] == '-';
    if (plain.negative) out[n++] = '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  long long integerDigits = 0;   // from the first significant digit on
  long long leadingZeros = 0;    // fraction zeros before the first significant digit
  bool significant = false;
  int counted = 0;  // significant digits in the mantissa
  uint64_t mantissa = 0;
  long long scale = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      digits = true;
      out[n++] = c;
      significant = significant || c != '0';
      if (!point && significant) ++integerDigits;
      if (point && !significant) ++leadingZeros;
      counted += significant;
      if (counted <= 19) mantissa = mantissa * 10 + uint64_t(c - '0');
      scale -= point;
    } else if (c == decimal && !point) {
      point = true;
      out[n++] = '.';
    } else if (c == group && digits && !point) {
      // a group separator, skipped as .NET does
    } else {
      break;
    }
  }
  if (!digits) return false;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E') && !ReadExponent(s, i, exponent, out, n))
    return false;
  if (i != s.size()) return false;
  plain.size = n;
  plain.magnitude = (integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1)) + exponent;
  plain.mantissa = mantissa;
  plain.mantissaFits = counted <= 19;
  plain.scale = scale + exponent;
  return true;
}

// The powers of ten that T holds exactly, and the largest integer it holds
// exactly: an integer and such a power make the value in one rounding of
// one multiplication or division, which is the correctly rounded reading
// from_chars gives too.
template <typename T>
struct ExactDecimals;
template <>
struct ExactDecimals<float> {
  static constexpr int kMaxPower = 10;
  static constexpr uint64_t kMaxMantissa = uint64_t(1) << 24;
  static float Power(int n) { return kPowers[size_t(n)]; }
  static constexpr std::array<float, kMaxPower + 1> kPowers = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                               1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};
template <>
struct ExactDecimals<double> {
  static constexpr int kMaxPower = 22;
  static constexpr uint64_t kMaxMantissa = uint64_t(1) << 53;
  static double Power(int n) { return kPowers[size_t(n)]; }
  static constexpr std::array<double, kMaxPower + 1> kPowers = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};

template <typename T>
std::optional<T> QuickReading(const PlainDecimal& plain) {
  using Exact = ExactDecimals<T>;
  if (!plain.mantissaFits || plain.mantissa > Exact::kMaxMantissa) return std::nullopt;
  if (plain.scale < -Exact::kMaxPower || plain.scale > Exact::kMaxPower) return std::nullopt;
  const T m = T(plain.mantissa);
  const T value = plain.scale < 0 ? m / Exact::Power(int(-plain.scale)) : m * Exact::Power(int(plain.scale));
  return plain.negative ? -value : value;
}

// The usual form, [-]digits[.digits] with at most 19 digits and nothing
// else, read in one pass; anything more takes ToPlainDecimal's way.
template <typename T>
std::optional<T> ReadShortPlain(std::string_view s, char decimal) {
  using Exact = ExactDecimals<T>;
  const char* at = s.data();
  const char* const end = at + s.size();
  const bool negative = at != end && *at == '-';
  at += negative;
  uint64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; at != end; ++at) {
    const unsigned digit = unsigned(static_cast<unsigned char>(*at)) - '0';
    if (digit <= 9) {
      mantissa = mantissa * 10 + digit;
      ++digits;
      decimals += point;
    } else if (*at == decimal && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || digits > 19 || mantissa > Exact::kMaxMantissa || decimals > Exact::kMaxPower)
    return std::nullopt;
  const T value = T(mantissa) / ExactDecimals<T>::Power(decimals);
  return negative ? -value : value;
}

template <typename T>
std::optional<T> ParseDecimal(std::string_view text, char decimal, char group) {
  text = TrimBlanks(text);
  if (const std::optional<T> quick = ReadShortPlain<T>(text, decimal)) return quick;
  char small[64];
  std::string large;
  char* out = small;
  if (text.size() > sizeof small) {
    large.resize(text.size());
    out = large.data();
  }
  PlainDecimal plain;
  if (!ToPlainDecimal(text, decimal, group, out, plain)) return std::nullopt;
  if (const std::optional<T> quick = QuickReading<T>(plain)) return quick;
  const char* end = out + plain.size;
  T value{};
  auto [ptr, ec] = FloatChars::Parse(out, end, value);
  if (ec == std::errc::result_out_of_range) {
    if (plain.magnitude > 0) return std::nullopt;
    return plain.negative ? -T(0) : T(0);
  }
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// The value's first `count` significant digits, correctly rounded, and the
// power of ten of the first one.
struct Digits {
  std::string digits;
  int exponent = 0;
  bool negative = false;
};

Digits SignificantDigits(double value, int count) {
  char buf[64];
  auto result = FloatChars::Scientific(buf, buf + sizeof buf, value, count - 1);
  std::string_view s(buf, size_t(result.ptr - buf));
  Digits d;
  if (!s.empty() && s.front() == '-') {
    d.negative = true;
    s.remove_prefix(1);
  }
  const size_t e = s.find('e');
  for (char c : s.substr(0, e))
    if (IsDigit(c)) d.digits += c;
  std::string_view exp = s.substr(e + 1);
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the rest.
void RoundDigits(Digits& d, int keep) {
  if (keep >= int(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[size_t(keep)] >= '5';
  d.digits.resize(size_t(keep));
  if (!up) return;
  int i = keep - 1;
  for (; i >= 0 && d.digits[size_t(i)] == '9'; --i) d.digits[size_t(i)] = '0';
  if (i >= 0) {
    ++d.digits[size_t(i)];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
  }
}

}  // namespace

const NumberCulture& NumberCulture::EnUs() {
  static const NumberCulture c("en-US", '.', ',');
  return c;
}

std::optional<NumberCulture> NumberCulture::Named(std::string_view name) {
  if (name == "en-US") return EnUs();
  if (name == "de-DE") return NumberCulture("de-DE", ',', '.');
  // .NET groups with a narrow no-break space here; a plain space reads the same to a player.
  if (name == "fr-FR") return NumberCulture("fr-FR", ',', ' ');
  return std::nullopt;
}

std::optional<double> NumberCulture::ParseDouble(std::string_view text) const {
  return ParseDecimal<double>(text, decimal_, group_);
}

std::optional<float> NumberCulture::ParseFloat(std::string_view text) const {
  return ParseDecimal<float>(text, decimal_, group_);
}

std::optional<int32_t> NumberCulture::ParseInt(std::string_view text) const {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  const char* end = text.data() + text.size();
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string NumberCulture::FormatFixed(double value, int decimals) const {
  if (!std::isfinite(value)) return NonFinite(value);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // .NET's custom formats see a double as 15 significant digits.
  Digits d = SignificantDigits(value, 15);
  RoundDigits(d, d.exponent + 1 + decimals);
  const int integerDigits = d.exponent + 1;
  auto digitAt = [&](int i) { return i >= 0 && i < int(d.digits.size()) ? d.digits[size_t(i)] : '0'; };
  const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
  std::string out = d.negative && !zero ? "-" : "";
  if (integerDigits <= 0) out += '0';
  for (int i = 0; i < integerDigits; ++i) out += digitAt(i);
  if (decimals > 0) {
    out += decimal_;
    for (int i = 0; i < decimals; ++i) out += digitAt(integerDigits + i);
  }
  return out;
}

std::string NumberCulture::FormatGeneral(float value) const {
  if (!std::isfinite(value)) return NonFinite(double(value));
  if (value == 0.0f) return "0";
  Digits d = SignificantDigits(double(value), 7);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const int count = int(d.digits.size());
  std::string out = d.negative ? "-" : "";
  if (d.exponent > -5 && d.exponent < 7) {
    const int integerDigits = d.exponent + 1;
    if (integerDigits <= 0) {
      out += '0';
      out += decimal_;
      out.append(size_t(-integerDigits), '0');
      out += d.digits;
    } else if (integerDigits >= count) {
      out += d.digits;
      out.append(size_t(integerDigits - count), '0');
    } else {
      out += d.digits.substr(0, size_t(integerDigits));
      out += decimal_;
      out += d.digits.substr(size_t(integerDigits));
    }
    return out;
  }
  out += d.digits[0];
  if (count > 1) {
    out += decimal_;
    out += d.digits.substr(1);
  }
  const int magnitude = std::abs(d.exponent);
  out += d.exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

}  // namespace eg
