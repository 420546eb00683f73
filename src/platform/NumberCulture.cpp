// Placeholder until the culture implementation lands.
#include "platform/NumberCulture.h"

#include <cstdio>
#include <cstdlib>

namespace eg {

const NumberCulture& NumberCulture::EnUs() {
  // Built once on the first call, so the returned reference stays valid for later callers.
  static const NumberCulture c("en-US", '.', ',');
  return c;
}

std::optional<NumberCulture> NumberCulture::Named(std::string_view name) {
  if (name == "en-US") return EnUs();
  if (name == "de-DE") return NumberCulture("de-DE", ',', '.');
  return std::nullopt;
}

std::optional<double> NumberCulture::ParseDouble(std::string_view text) const {
  std::string s(text);
  // strtod expects a point in the C locale, so for "de-DE" the text "1,5" is turned into "1.5"
  // first.
  for (char& c : s)
    if (c == decimal_) c = '.';
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // An end still at the start means that no number was read, which tells a failure from a real 0.
  if (end == s.c_str()) return std::nullopt;
  return v;
}

std::optional<float> NumberCulture::ParseFloat(std::string_view text) const {
  if (auto d = ParseDouble(text)) return float(*d);
  return std::nullopt;
}

std::optional<int32_t> NumberCulture::ParseInt(std::string_view text) const {
  std::string s(text);
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str()) return std::nullopt;
  return int32_t(v);
}

std::string NumberCulture::FormatFixed(double value, int decimals) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // For "de-DE", 1.5 with two decimals is printed as "1.50" and becomes "1,50".
  for (char& c : s)
    if (c == '.') c = decimal_;
  return s;
}

std::string NumberCulture::FormatGeneral(float value) const {
  char buf[64];
  // Seven digits hide the float's rounding error: 0.8f is about 0.800000012 as a double, yet
  // prints as "0.8".
  std::snprintf(buf, sizeof buf, "%.7g", double(value));
  std::string s = buf;
  for (char& c : s)
    if (c == '.') c = decimal_;
  return s;
}

}  // namespace eg
