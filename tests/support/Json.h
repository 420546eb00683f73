#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eg {

// A small JSON reader for tests that look at the headless binary's dumps.
// Throws std::runtime_error on text that is not JSON.
class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  static Json Parse(const std::string& text);

  Kind kind() const { return kind_; }
  bool Has(const std::string& key) const { return object_.count(key) > 0; }
  const Json& operator[](const std::string& key) const;
  const Json& operator[](size_t index) const;
  size_t size() const { return kind_ == Kind::Array ? array_.size() : object_.size(); }
  const std::vector<Json>& items() const { return array_; }
  double number() const;
  int integer() const { return int(number()); }
  bool boolean() const;
  const std::string& string() const;

 private:
  class Reader;
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<Json> array_;
  std::map<std::string, Json> object_;
};

}  // namespace eg
