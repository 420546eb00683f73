/*
 * Checks that ReadJson gives back the exact values of a sound text and a reason for a broken one,
 * and that UiElement finds by name or throws.
 */
#include "support/Dumps.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace eg::test {
namespace {

TEST(DumpReading, ReadsNestedValuesEscapesAndNumbers) {
  auto v = ReadJson(R"( {"a": [1, -2.5e1, true, null], "b": {"c": "x\"y\\z\n\u00e9"}, "d": false} )");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->size(), 3u);
  EXPECT_EQ(v->at("a").size(), 4u);
  EXPECT_EQ(v->at("a").at(0).get<int>(), 1);
  EXPECT_DOUBLE_EQ(v->at("a").at(1).get<double>(), -25);
  EXPECT_TRUE(v->at("a").at(2).get<bool>());
  EXPECT_TRUE(v->at("a").at(3).is_null());
  EXPECT_EQ(v->at("b").at("c").get<std::string>(), "x\"y\\z\n\xc3\xa9");
  EXPECT_TRUE(v->at("d").is_boolean());
  EXPECT_FALSE(v->at("d").get<bool>());
  // What the game did not write is no silent default: the test fails.
  EXPECT_THROW(v->at("missing"), json::out_of_range);
}

TEST(DumpReading, RefusesBrokenText) {
  // "[1] 2" starts with a whole value, so it is refused only because text follows it.
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "\"open", "tru", "[1] 2", "{\"a\":-}", "[\"\\q\"]"}) {
    std::string why;
    EXPECT_FALSE(ReadJson(bad, &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

TEST(DumpReading, AnElementIsFoundByItsNameAndAMissingOneFailsTheTest) {
  const json dump =
      json::parse(R"({"ui": [{"name": "A", "visible": true}, {"name": "B", "visible": false}]})");
  // B is the second element and differs from A in visible, so returning the first element would
  // fail here.
  EXPECT_FALSE(UiElement(dump, "B").at("visible").get<bool>());
  EXPECT_THROW(UiElement(dump, "C"), std::out_of_range);
}

}  // namespace
}  // namespace eg::test
