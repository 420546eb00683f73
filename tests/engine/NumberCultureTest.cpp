/*
 * Checks how NumberCulture reads and writes numbers with the separators of en-US, de-DE and fr-FR.
 * Most tests walk a table of inputs and expected results, where nullopt marks text that must be
 * refused, and get their culture from the Culture helper. A generated list of decimals is also
 * read as float and as double and compared bit by bit with std::from_chars. The last test ties
 * both directions together by reading back what each culture wrote.
 */
#include "engine/NumberCulture.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>
#include <limits>
#include <optional>
#include <string>

namespace {

using eg::NumberCulture;

// The two statics are made on the first call and live until the program ends, so the references
// handed out stay valid. Any other name gets en-US, so a misspelt culture in a table would be
// tested as en-US without a word.
const NumberCulture& Culture(const std::string& name) {
  static const NumberCulture de = *NumberCulture::Named("de-DE");
  static const NumberCulture fr = *NumberCulture::Named("fr-FR");
  if (name == "de-DE") return de;
  if (name == "fr-FR") return fr;
  return NumberCulture::EnUs();
}

TEST(NumberCulture, NamedKnowsThreeCulturesAndNothingElse) {
  struct Case {
    const char* name;
    char decimal;
    char group;
  };
  for (const Case& c : {Case{"en-US", '.', ','}, Case{"de-DE", ',', '.'}, Case{"fr-FR", ',', ' '}}) {
    SCOPED_TRACE(c.name);
    auto culture = NumberCulture::Named(c.name);
    ASSERT_TRUE(culture.has_value());
    EXPECT_EQ(culture->Name(), c.name);
    EXPECT_EQ(culture->DecimalSeparator(), c.decimal);
    EXPECT_EQ(culture->GroupSeparator(), c.group);
  }
  // Names must match in full: a language alone or a trailing blank is refused and does not fall
  // back to a known culture.
  for (const char* unknown : {"", "invariant", "en", "xx-XX", "de-DE "}) {
    EXPECT_FALSE(NumberCulture::Named(unknown).has_value()) << '"' << unknown << '"';
  }
}

struct ParseCase {
  const char* culture;
  const char* text;
  std::optional<double> expected;
};

// White space around the number is allowed, but none inside it unless it is the culture's group
// separator. Group separators are skipped without checking for groups of three, so "1,,2" reads as
// 12, and the same "1,5" is 15 in en-US and 1.5 in de-DE.
TEST(NumberCulture, ParseDoubleFollowsTheCulture) {
  const ParseCase cases[] = {
      {"en-US", "1.5", 1.5},
      {"en-US", "1,5", 15.0},  // the comma groups digits
      {"en-US", "  -2.25 \t", -2.25},
      {"en-US", "\n7\r", 7.0},
      {"en-US", "+3", 3.0},
      {"en-US", "1,234,567.5", 1234567.5},
      {"en-US", "1,,2", 12.0},
      {"en-US", "1,", 1.0},
      {"en-US", ".5", 0.5},
      {"en-US", "5.", 5.0},
      {"en-US", "007", 7.0},
      {"en-US", "1e3", 1000.0},
      {"en-US", "1.5E-2", 0.015},
      {"en-US", "2e+2", 200.0},
      {"en-US", "1,000e1", 10000.0},
      {"en-US", "1e-400", 0.0},  // too small: zero, as .NET does
      {"en-US", "", std::nullopt},
      {"en-US", "   ", std::nullopt},
      {"en-US", "abc", std::nullopt},
      {"en-US", "1.2.3", std::nullopt},
      {"en-US", "1e", std::nullopt},
      {"en-US", "1e+", std::nullopt},
      {"en-US", "e5", std::nullopt},
      {"en-US", "-", std::nullopt},
      {"en-US", ".", std::nullopt},
      {"en-US", ",1", std::nullopt},   // a group separator needs a digit before it
      {"en-US", "1.5,0", std::nullopt},  // and none may follow the decimal separator
      {"en-US", "- 1", std::nullopt},
      {"en-US", "1-", std::nullopt},
      {"en-US", "+-1", std::nullopt},
      {"en-US", "1 2", std::nullopt},
      {"en-US", "0x10", std::nullopt},
      {"en-US", "1.5f", std::nullopt},
      {"en-US", "inf", std::nullopt},
      {"en-US", "NaN", std::nullopt},
      {"en-US", "1e400", std::nullopt},  // too large
      {"de-DE", "1,5", 1.5},
      {"de-DE", "1.5", 15.0},
      {"de-DE", "1.234,5", 1234.5},
      {"de-DE", "-0,25", -0.25},
      {"de-DE", "1,5e1", 15.0},
      {"de-DE", "1,2,3", std::nullopt},
      {"de-DE", "1,5.0", std::nullopt},
      {"fr-FR", "1 234,5", 1234.5},
      {"fr-FR", " 2,5 ", 2.5},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string(c.culture) + " \"" + c.text + "\"");
    // Compares optionals: a refusal matches only nullopt, and a number must be equal exactly, not
    // just near.
    EXPECT_EQ(Culture(c.culture).ParseDouble(c.text), c.expected);
  }
}

TEST(NumberCulture, ParseKeepsTheSignOfAZeroThatUnderflowed) {
  auto value = NumberCulture::EnUs().ParseDouble("-1e-400");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, 0.0);
  // -0.0 == 0.0 holds, so the line above cannot see the sign.
  EXPECT_TRUE(std::signbit(*value));
}

TEST(NumberCulture, ParseFloatRoundsOnceToTheNearestFloat) {
  const NumberCulture& en = NumberCulture::EnUs();
  EXPECT_EQ(en.ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(Culture("de-DE").ParseFloat("0,1"), 0.1f);
  // Just above the midpoint between 1 and the next float: a double in
  // between would land on the midpoint and then round down to 1.
  EXPECT_EQ(en.ParseFloat("1.000000059604644775390625000001"), std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(en.ParseFloat("3.4e38"), 3.4e38f);
  // The limit is that of the type asked for: 1e39 is beyond the largest float, about 3.4e38, yet
  // an ordinary double. Too small a number becomes zero instead of being refused.
  EXPECT_EQ(en.ParseFloat("1e39"), std::nullopt);
  EXPECT_TRUE(en.ParseDouble("1e39").has_value());
  EXPECT_EQ(en.ParseFloat("1e-50"), 0.0f);
  EXPECT_EQ(en.ParseFloat("1.2.3"), std::nullopt);
}

// Short decimals are read without from_chars: every reading, the sign of a
// zero included, must be the bits from_chars gives for the same digits, on
// both sides of where the quick reading stops (2^24 and 10^10 for a float,
// 2^53 and 10^22 for a double).
template <typename T>
void ExpectReadingsAsFromChars(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    T expected{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    // The reference must read the whole text itself, so the list may hold no plus sign, blank or
    // group separator. A failed ASSERT leaves only this function, so the run for double still
    // follows the one for float.
    ASSERT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << text;
    // Both branches are compiled for either T, hence the conversion to optional<T>. Only the
    // branch of the matching type runs, so a float reading is never a narrowed double.
    const std::optional<T> read = std::is_same_v<T, float>
                                      ? std::optional<T>(NumberCulture::EnUs().ParseFloat(text))
                                      : std::optional<T>(NumberCulture::EnUs().ParseDouble(text));
    ASSERT_TRUE(read.has_value()) << text;
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    EXPECT_EQ(std::bit_cast<Bits>(*read), std::bit_cast<Bits>(expected)) << text;
  }
}

std::vector<std::string> DecimalTexts() {
  std::vector<std::string> texts = {
      "0",         "-0",         "0.000",      "-0.0",        "1.000",        ".5",
      "5.",        "-.25",       "1.e3",       "16777216",    "16777217",     "16777218",
      "1677721.7", "0.16777217", "9007199254740993", "900719925474099.3", "1e10", "1e11",
      "3e-10",     "3e-11",      "1e22",       "1e23",        "2.5e-22",      "2.5e-23",
      "0.016",     "0.540",      "1.8",        "2.2",         "0.1",          "0.7",
      "123456789", "1234567891234567891", "12345678912345678912", "0.000000000000000000001"};
  // Digits of every length with the point anywhere, and exponents that keep
  // them within a float.
  uint64_t x = 88172645463325252ull;
  for (int i = 0; i < 4000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    const int length = 1 + int(x % 18);
    // x >> 8 is below 2^56, so there are at most 17 digits, and a length of 18 simply takes them
    // all.
    std::string digits = std::to_string(x >> 8).substr(0, size_t(length));
    // The point may also fall before the first digit or after the last: "123" gives ".123",
    // "1.23", "12.3" or "123.".
    const size_t point = size_t((x >> 3) % (digits.size() + 1));
    std::string text = (x & 1 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
    // Drops some of the trailing points, so that whole numbers without a point occur as well.
    if (text.back() == '.' && (x & 4)) text.pop_back();
    if (text == "." || text == "-.") text += "0";
    // The exponent runs from -20 to 20. With at most 17 digits before the point the number stays
    // below 1e37, so from_chars has no overflow to report even for a float.
    if (x & 2) text += "e" + std::to_string(int((x >> 20) % 41) - 20);
    texts.push_back(text);
  }
  return texts;
}

TEST(NumberCulture, ParseGivesTheBitsFromCharsGivesForEveryPlainDecimal) {
  const std::vector<std::string> texts = DecimalTexts();
  ExpectReadingsAsFromChars<float>(texts);
  ExpectReadingsAsFromChars<double>(texts);
}

// Blanks around the number and one sign directly before the digits are allowed. Both ends of the
// int32 range are read and one step past either is refused, not wrapped or clamped.
TEST(NumberCulture, ParseIntTakesDecimalDigitsThatFitInt32) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  };
  const Case cases[] = {
      {"42", 42},
      {"  -17 ", -17},
      {"+5", 5},
      {"007", 7},
      {"-0", 0},
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1.0", std::nullopt},
      {"1,000", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"0x1", std::nullopt},
      {"12a", std::nullopt},
  };
  // One table serves both cultures because ParseInt takes no separators at all: "1.0" and "1,000"
  // are refused even where the character groups digits, unlike in ParseDouble.
  for (const NumberCulture* culture : {&Culture("en-US"), &Culture("de-DE")}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(culture->Name() + " \"" + c.text + "\"");
      EXPECT_EQ(culture->ParseInt(c.text), c.expected);
    }
  }
}

// The value is first taken to 15 significant digits and then rounded to the decimals asked for.
// The double nearest 2.675 lies just below it, but at 15 digits it is 2.67500000000000, which
// gives 2.68. For the same reason 123456789012345678 ends in zeros. A result of zero loses its
// minus sign, negative decimals count as 0, and no group separators are written.
TEST(NumberCulture, FormatFixedRoundsHalfAwayFromZeroOnFifteenDigits) {
  struct Case {
    const char* culture;
    double value;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {"en-US", 0.125, 2, "0.13"},
      {"en-US", -0.125, 2, "-0.13"},
      {"en-US", 2.675, 2, "2.68"},  // 2.67499999999999982236431605997495353221893310546875
      {"en-US", 1.005, 2, "1.01"},
      {"en-US", 1.004, 2, "1.00"},
      {"en-US", 9.995, 2, "10.00"},
      {"en-US", 0.5, 0, "1"},
      {"en-US", 1.5, 0, "2"},
      {"en-US", 2.5, 0, "3"},
      {"en-US", -2.5, 0, "-3"},
      {"en-US", 0.05, 0, "0"},
      {"en-US", 0.0, 0, "0"},
      {"en-US", 3.0, 3, "3.000"},
      {"en-US", 0.000123, 5, "0.00012"},
      {"en-US", -0.001, 2, "0.00"},
      {"en-US", -0.0, 2, "0.00"},
      {"en-US", 1234567.891, 2, "1234567.89"},
      {"en-US", 1e20, 2, "100000000000000000000.00"},
      {"en-US", 123456789012345678.0, 0, "123456789012346000"},
      {"en-US", 2.5, -1, "3"},
      {"de-DE", 1.25, 2, "1,25"},
      {"de-DE", -3.5, 1, "-3,5"},
      {"de-DE", 1234.5, 2, "1234,50"},
      {"fr-FR", 1234.5, 1, "1234,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.culture) + " " + std::to_string(c.value) + " /" +
                 std::to_string(c.decimals));
    EXPECT_EQ(Culture(c.culture).FormatFixed(c.value, c.decimals), c.expected);
  }
}

TEST(NumberCulture, FormatFixedNamesValuesThatAreNoNumbers) {
  const NumberCulture& en = NumberCulture::EnUs();
  EXPECT_EQ(en.FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(en.FormatFixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
  EXPECT_EQ(en.FormatFixed(-std::numeric_limits<double>::infinity(), 2), "-Infinity");
}

TEST(NumberCulture, FormatGeneralWritesAtMostSevenSignificantDigits) {
  // Being volatile, it has to be read at run time, so the sum below is a real float addition.
  // Whatever it leaves beyond the seventh digit must not show: the text is "0.3".
  volatile float tenth = 0.1f;
  const float sum = tenth + 0.2f;
  struct Case {
    const char* culture;
    float value;
    const char* expected;
  };
  // The cases sit on both sides of each switch to an exponent: 9999999 is written out but 1e7 is
  // not, and 0.0001 is written out but 0.00001 is not. The exponent has a sign and at least two
  // digits, and digits past the seventh are rounded, so 12345678 becomes 1.234568E+07.
  const Case cases[] = {
      {"en-US", 0.8f, "0.8"},
      {"en-US", 1.25f, "1.25"},
      {"de-DE", 1.25f, "1,25"},
      {"en-US", 12.0f, "12"},
      {"en-US", 100.0f, "100"},
      {"en-US", sum, "0.3"},
      {"en-US", 1.0f / 3.0f, "0.3333333"},
      {"de-DE", -2.5f, "-2,5"},
      {"en-US", 2.675f, "2.675"},
      {"en-US", 1234567.0f, "1234567"},
      {"en-US", 9999999.0f, "9999999"},
      {"en-US", 12345678.0f, "1.234568E+07"},
      {"en-US", 1e7f, "1E+07"},
      {"en-US", 0.0001f, "0.0001"},
      {"en-US", 0.00012345678f, "0.0001234568"},
      {"en-US", 0.00001f, "1E-05"},
      {"de-DE", 1.5e-5f, "1,5E-05"},
      {"en-US", 1e-10f, "1E-10"},
      {"en-US", 3.4e38f, "3.4E+38"},
      {"en-US", 0.0f, "0"},
      {"en-US", -0.0f, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.culture) + " " + c.expected);
    EXPECT_EQ(Culture(c.culture).FormatGeneral(c.value), c.expected);
  }
  EXPECT_EQ(NumberCulture::EnUs().FormatGeneral(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(NumberCulture, EachCultureReadsBackWhatItWrites) {
  for (const char* name : {"en-US", "de-DE", "fr-FR"}) {
    const NumberCulture& culture = Culture(name);
    // None of these has more than two decimals or 15 digits, so FormatFixed loses nothing and the
    // comparison can be exact. 1e9 + 0.25 needs 12 digits.
    for (double value : {0.0, 1.5, -1234.56, 1e9 + 0.25}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(value));
      EXPECT_EQ(culture.ParseDouble(culture.FormatFixed(value, 2)), value);
    }
    // Seven digits are enough for each of these. 1e-6 and 3e9 are written with an exponent, so
    // that form is read back too.
    for (float value : {0.8f, -12.5f, 1e-6f, 3e9f}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(value));
      EXPECT_EQ(culture.ParseFloat(culture.FormatGeneral(value)), value);
    }
  }
}

}  // namespace
