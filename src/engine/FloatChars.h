#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define EG_FLOAT_CHARS_BY_PRINTF 1
#endif

namespace eg {

// Floating-point std::to_chars and std::from_chars, which the browser
// build's C++ library (libc++ 13) lacks. There they are made from the C
// library's printf and strtod, which round exactly, so the text is the same
// as the standard functions give (the tests hold the two to that where
// both exist); elsewhere they are the standard ones.
class FloatChars {
 public:
  // std::to_chars(first, last, value): the fewest digits that read back
  // exactly, fixed or scientific, whichever is shorter.
  template <typename T>
  static std::to_chars_result Shortest(char* first, char* last, T value) {
#ifdef EG_FLOAT_CHARS_BY_PRINTF
    return ShortestByPrintf(first, last, value);
#else
    return std::to_chars(first, last, value);
#endif
  }
  // std::to_chars(first, last, value, std::chars_format::scientific, precision).
  static std::to_chars_result Scientific(char* first, char* last, double value, int precision) {
#ifdef EG_FLOAT_CHARS_BY_PRINTF
    return ScientificByPrintf(first, last, value, precision);
#else
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#endif
  }
  // std::from_chars(first, last, value, std::chars_format::general), for
  // text in the plain form the callers hand over: [-]digits[.digits][e[-]digits].
  template <typename T>
  static std::from_chars_result Parse(const char* first, const char* last, T& value) {
#ifdef EG_FLOAT_CHARS_BY_PRINTF
    return ParseByStrtod(first, last, value);
#else
    return std::from_chars(first, last, value, std::chars_format::general);
#endif
  }

  template <typename T>
  static std::to_chars_result ShortestByPrintf(char* first, char* last, T value);
  static std::to_chars_result ScientificByPrintf(char* first, char* last, double value, int precision);
  template <typename T>
  static std::from_chars_result ParseByStrtod(const char* first, const char* last, T& value);

 private:
  static std::to_chars_result Put(char* first, char* last, const char* text, int n) {
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size_t(n));
    return {first + n, std::errc()};
  }
  template <typename T>
  static T ReadBack(const char* text, char** end) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, end);
    else return std::strtod(text, end);
  }
};

template <typename T>
std::to_chars_result FloatChars::ShortestByPrintf(char* first, char* last, T value) {
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  if (std::isnan(value)) return std::signbit(value) ? Put(first, last, "-nan", 4) : Put(first, last, "nan", 3);
  if (std::isinf(value)) return value < 0 ? Put(first, last, "-inf", 4) : Put(first, last, "inf", 3);
  char sci[64];
  int digits = 1;
  for (; digits < kMaxDigits; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
    if (ReadBack<T>(sci, nullptr) == value) break;
  }
  const int n = std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
  // The exponent says how many decimals the fixed form needs for those digits.
  const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
  const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
  char fixed[400];
  const int f = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(value));
  return f <= n ? Put(first, last, fixed, f) : Put(first, last, sci, n);
}

inline std::to_chars_result FloatChars::ScientificByPrintf(char* first, char* last, double value, int precision) {
  char text[400];
  return Put(first, last, text, std::snprintf(text, sizeof text, "%.*e", precision, value));
}

template <typename T>
std::from_chars_result FloatChars::ParseByStrtod(const char* first, const char* last, T& value) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const T v = ReadBack<T>(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  // Out of range is too large, or so small that nothing but zero is left;
  // a subnormal result is in range, as the standard function reads it.
  if (errno == ERANGE && (std::isinf(v) || v == 0))
    return {ptr, std::errc::result_out_of_range};
  value = v;
  return {ptr, std::errc()};
}

}  // namespace eg
