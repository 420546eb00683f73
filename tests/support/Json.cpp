#include "support/Json.h"

#include <cstdlib>
#include <stdexcept>

namespace eg {

class Json::Reader {
 public:
  explicit Reader(const std::string& text) : s(text) {}

  Json Value() {
    Blank();
    if (i >= s.size()) Fail("a value");
    const char c = s[i];
    if (c == '{') return ObjectValue();
    if (c == '[') return ArrayValue();
    Json v;
    if (c == '"') {
      v.kind_ = Kind::String;
      v.string_ = StringValue();
    } else if (Word("true")) {
      v.kind_ = Kind::Bool;
      v.bool_ = true;
    } else if (Word("false")) {
      v.kind_ = Kind::Bool;
    } else if (Word("null")) {
      v.kind_ = Kind::Null;
    } else {
      char* end = nullptr;
      v.number_ = std::strtod(s.c_str() + i, &end);
      if (end == s.c_str() + i) Fail("a value");
      i = size_t(end - s.c_str());
      v.kind_ = Kind::Number;
    }
    return v;
  }

  void End() {
    Blank();
    if (i != s.size()) Fail("the end");
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw std::runtime_error("JSON: expected " + std::string(what) + " at " + std::to_string(i));
  }
  void Blank() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
  }
  bool Word(const char* w) {
    const std::string word(w);
    if (s.compare(i, word.size(), word) != 0) return false;
    i += word.size();
    return true;
  }
  void Expect(char c) {
    Blank();
    if (i >= s.size() || s[i] != c) Fail(std::string(1, c).c_str());
    ++i;
  }
  bool Next(char c) {
    Blank();
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  std::string StringValue() {
    Expect('"');
    std::string out;
    while (i < s.size() && s[i] != '"') {
      char c = s[i++];
      if (c == '\\') {
        if (i >= s.size()) Fail("an escape");
        const char e = s[i++];
        switch (e) {
          case 'n': c = '\n'; break;
          case 'r': c = '\r'; break;
          case 't': c = '\t'; break;
          case 'b': c = '\b'; break;
          case 'f': c = '\f'; break;
          case 'u': {
            if (i + 4 > s.size()) Fail("four hex digits");
            const long code = std::strtol(s.substr(i, 4).c_str(), nullptr, 16);
            i += 4;
            c = code < 0x80 ? char(code) : '?';  // the dumps only escape control characters
            break;
          }
          default: c = e;
        }
      }
      out += c;
    }
    Expect('"');
    return out;
  }
  Json ArrayValue() {
    Expect('[');
    Json v;
    v.kind_ = Kind::Array;
    if (Next(']')) return v;
    do v.array_.push_back(Value());
    while (Next(','));
    Expect(']');
    return v;
  }
  Json ObjectValue() {
    Expect('{');
    Json v;
    v.kind_ = Kind::Object;
    if (Next('}')) return v;
    do {
      Blank();
      std::string key = StringValue();
      Expect(':');
      v.object_[key] = Value();
    } while (Next(','));
    Expect('}');
    return v;
  }

  const std::string& s;
  size_t i = 0;
};

Json Json::Parse(const std::string& text) {
  Reader reader(text);
  Json v = reader.Value();
  reader.End();
  return v;
}

const Json& Json::operator[](const std::string& key) const {
  auto it = object_.find(key);
  if (kind_ != Kind::Object || it == object_.end())
    throw std::runtime_error("JSON: no member \"" + key + "\"");
  return it->second;
}

const Json& Json::operator[](size_t index) const {
  if (kind_ != Kind::Array || index >= array_.size())
    throw std::runtime_error("JSON: no element " + std::to_string(index));
  return array_[index];
}

double Json::number() const {
  if (kind_ != Kind::Number) throw std::runtime_error("JSON: not a number");
  return number_;
}

bool Json::boolean() const {
  if (kind_ != Kind::Bool) throw std::runtime_error("JSON: not a boolean");
  return bool_;
}

const std::string& Json::string() const {
  if (kind_ != Kind::String) throw std::runtime_error("JSON: not a string");
  return string_;
}

}  // namespace eg
