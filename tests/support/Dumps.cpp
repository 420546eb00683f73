/*
 * Parses text into JSON values and looks up UI elements in them; JsonLines goes through ReadJson,
 * so a bad line is reported with its parse error.
 */
#include "support/Dumps.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace eg::test {

std::optional<json> ReadJson(std::string_view text, std::string* why) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    if (why) *why = e.what();
    return std::nullopt;
  }
}

std::vector<json> JsonLines(const std::vector<std::string>& lines) {
  std::vector<json> values;
  for (const std::string& line : lines) {
    std::string why;
    // ADD_FAILURE does not end the test, so the lines after a bad one are still read.
    if (std::optional<json> value = ReadJson(line, &why))
      values.push_back(std::move(*value));
    else
      ADD_FAILURE() << "not a JSON line (" << why << "): " << line.substr(0, 200);
  }
  return values;
}

// The result refers into dump, which has to outlive it.
const json& UiElement(const json& dump, std::string_view name) {
  for (const json& element : dump.at("ui"))
    if (element.at("name").get_ref<const std::string&>() == name) return element;
  throw std::out_of_range("no UI element " + std::string(name) + " in the dump");
}

}  // namespace eg::test
