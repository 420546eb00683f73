#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eg::test {

// A parsed JSON value, enough to read the headless dump in tests.
struct Json {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> fields;

  bool Has(const std::string& key) const { return fields.count(key) > 0; }
  // The field, or a null value when absent or when this is no object.
  const Json& operator[](const std::string& key) const;
  const Json& operator[](size_t index) const;
  size_t size() const { return kind == Kind::Array ? items.size() : fields.size(); }
  int Int() const { return int(number); }

  // Nothing when the text is not one whole JSON value; error says where.
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
  // The lines that are JSON values, in order (a run's dumps among its output).
  static std::vector<Json> ParseEach(const std::vector<std::string>& lines);
};

}  // namespace eg::test
