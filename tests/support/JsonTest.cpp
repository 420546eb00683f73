/*
 * Exercises the JSON reader through Json::Parse: one test reads a document holding every kind of
 * value, the other expects broken texts to give no value and a reason.
 */
#include <gtest/gtest.h>

#include "support/Json.h"

namespace eg::test {
namespace {

TEST(JsonReader, ReadsNestedValuesEscapesAndNumbers) {
  auto v = Json::Parse(R"( {"a": [1, -2.5e1, true, null], "b": {"c": "x\"y\\z\n\u00e9"}, "d": false} )");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->size(), 3u);
  EXPECT_EQ((*v)["a"].size(), 4u);
  EXPECT_EQ((*v)["a"][0].Int(), 1);
  EXPECT_DOUBLE_EQ((*v)["a"][1].number, -25);
  EXPECT_TRUE((*v)["a"][2].boolean);
  EXPECT_EQ((*v)["a"][3].kind, Json::Kind::Null);
  EXPECT_EQ((*v)["b"]["c"].text, "x\"y\\z\n\xc3\xa9");
  EXPECT_EQ((*v)["d"].kind, Json::Kind::Bool);
  EXPECT_FALSE((*v)["d"].boolean);
  // Lookups past a missing field must stay null, by key and by index alike.
  EXPECT_EQ((*v)["missing"]["deeper"][3].kind, Json::Kind::Null);
}

TEST(JsonReader, RefusesBrokenText) {
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "\"open", "tru", "[1] 2", "{\"a\":-}", "[\"\\q\"]"}) {
    std::string why;
    EXPECT_FALSE(Json::Parse(bad, &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

}  // namespace
}  // namespace eg::test
