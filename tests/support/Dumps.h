#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eg::test {

// The headless runner's dumps, read with a strict parser. Fields are read
// with at(): one the game did not write is an error that fails the test,
// never a silent default.
using nlohmann::json;

// Nothing when the text is not one whole JSON value; why says where.
std::optional<json> ReadJson(std::string_view text, std::string* why = nullptr);

// Every line read as JSON, in order. Standard output of a headless run is
// its dumps, so a line that is not JSON fails the test and is left out.
std::vector<json> JsonLines(const std::vector<std::string>& lines);

// The dump's UI element of that name; throws (failing the test) when the
// dump has none.
const json& UiElement(const json& dump, std::string_view name);

}  // namespace eg::test
