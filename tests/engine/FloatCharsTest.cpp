/*
 * Compares the printf and strtod conversions of FloatChars with std::to_chars and std::from_chars,
 * which serve as the reference. Standard and ByPrintf write a value by each route, and Values
 * supplies the numbers for the shortest writing and for the reading back. A buffer that is too
 * small and texts that can be read only in part or not at all have cases of their own.
 */
#include "engine/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The browser build writes and reads numbers with the printf and strtod
// forms; here both forms exist, and they must give the standard's text.
namespace {

using eg::FloatChars;

// Without a format argument to_chars writes the shortest text that reads back as the same value,
// at most 24 characters for a double, so the buffer has room to spare.
template <typename T>
std::string Standard(T v) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

template <typename T>
std::string ByPrintf(T v) {
  char buf[64];
  const auto r = FloatChars::ShortestByPrintf(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

// Edge values, then random bit patterns: every exponent, subnormals and all.
template <typename T, typename Bits>
std::vector<T> Values() {
  using L = std::numeric_limits<T>;
  std::vector<T> values = {T(0), -T(0), T(1), T(-1), T(0.1), T(0.3), T(1) / 3, T(100), T(1e7), T(1e-7),
                           T(123456789), T(1e16), T(1e21), T(1e22), T(5e-5), L::max(), L::lowest(), L::min(),
                           L::denorm_min(), L::epsilon(), L::infinity(), -L::infinity()};
  // A fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const T v = std::bit_cast<T>(Bits(random()));
    // How a NaN is spelled is left to the implementation, so there is no one text to compare.
    if (!std::isnan(v)) values.push_back(v);
  }
  return values;
}

TEST(FloatChars, ShortestByPrintfWritesWhatToCharsWrites) {
  // The message gives the bits, since the decimal text of the value is the very thing in doubt.
  for (float v : Values<float, uint32_t>()) ASSERT_EQ(ByPrintf(v), Standard(v)) << std::bit_cast<uint32_t>(v);
  for (double v : Values<double, uint64_t>()) ASSERT_EQ(ByPrintf(v), Standard(v)) << std::bit_cast<uint64_t>(v);
}

TEST(FloatChars, ScientificByPrintfWritesWhatToCharsWrites) {
  for (double v : {0.0, -0.0, 1.0, 0.5, 2.0 / 3, 1234.5678, 9.995, 1e-300, 6.02214076e23, -42.0}) {
    // Precision 17 means 18 significant digits, one more than it takes to tell any two doubles
    // apart, so digits of the exact binary value are compared too.
    for (int precision = 0; precision <= 17; ++precision) {
      char mine[64], theirs[64];
      const auto a = FloatChars::ScientificByPrintf(mine, mine + sizeof mine, v, precision);
      const auto b = std::to_chars(theirs, theirs + sizeof theirs, v, std::chars_format::scientific, precision);
      EXPECT_EQ(std::string(mine, a.ptr), std::string(theirs, b.ptr)) << v << " at " << precision;
    }
  }
}

TEST(FloatChars, ATooSmallBufferIsReportedAndNotOverrun) {
  char buf[8] = "xxxxxxx";
  // The text needs more than the four characters offered. The rest of the buffer must still read
  // "xxx", so not even a terminating zero may land at buf + 4.
  const auto r = FloatChars::ShortestByPrintf(buf, buf + 4, 0.123456789);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(std::string(buf + 4), "xxx");
}

TEST(FloatChars, ParseByStrtodReadsWhatFromCharsReads) {
  for (double v : Values<double, uint64_t>()) {
    if (std::isinf(v)) continue;
    const std::string text = Standard(v);
    double read = 0;
    const auto r = FloatChars::ParseByStrtod(text.data(), text.data() + text.size(), read);
    ASSERT_EQ(r.ec, std::errc()) << text;
    ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
    // Bits, because == would take -0 for 0.
    ASSERT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(v)) << text;
  }
  struct Case {
    const char* text;
    size_t used;  // characters read
  };
  // A number out of range is still read to its end, while "abc" uses nothing. In "3.5e" reading
  // stops before the e, as no exponent digits follow.
  for (const Case& c : {Case{"1e400", 5}, Case{"-1e400", 6}, Case{"1e-400", 6}, Case{"abc", 0}, Case{"12x", 2},
                        Case{"3.5e", 3}, Case{"7.", 2}}) {
    const std::string text = c.text;
    float mine = -1, theirs = -1;
    const auto a = FloatChars::ParseByStrtod(text.data(), text.data() + text.size(), mine);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs, std::chars_format::general);
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
    EXPECT_EQ(a.ptr - text.data(), long(c.used)) << text;
    // from_chars leaves its target untouched on an error, so the values are compared only when it
    // succeeded.
    if (b.ec == std::errc()) {
      EXPECT_EQ(mine, theirs) << text;
    }
  }
}

}  // namespace
