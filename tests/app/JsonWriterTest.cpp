#include "app/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Dumps.h"

namespace eg {
namespace {

// A dump must parse with a strict JSON parser whatever bytes a file or a
// script put into it: what is not UTF-8 becomes U+FFFD, the rest stays.
TEST(JsonWriterText, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"plain", "\"plain\""},
      {"Sch\xC3\xA4" "fer \xE2\x99\x9E \xF0\x9F\x98\x80", "\"Sch\xC3\xA4" "fer \xE2\x99\x9E \xF0\x9F\x98\x80\""},
      {"\xFF\xFE", "\"\\ufffd\\ufffd\""},
      {"cut \xE2\x99", "\"cut \\ufffd\\ufffd\""},             // a sequence cut short
      {"\xC0\xAF", "\"\\ufffd\\ufffd\""},                      // an overlong "/"
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},           // a surrogate
      {"\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},  // above U+10FFFF
      {"\x80 lone", "\"\\ufffd lone\""},
      {std::string("nul\0\x1F\"\\", 7), "\"nul\\u0000\\u001f\\\"\\\\\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(JsonWriter::Quote(c.text), c.quoted);
    JsonWriter writer;
    writer.BeginObject().Field("t", c.text).EndObject();
    EXPECT_TRUE(test::ReadJson(writer.Text()).has_value()) << writer.Text();
  }
}

}  // namespace
}  // namespace eg
