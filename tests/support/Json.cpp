/*
 * Parses JSON text by recursive descent into a Json tree that tests can index without checking
 * each step. Json::Parse runs one Reader over the text: Document asks Value for the root, Value
 * picks a routine by the first character, and Array and Object call Value again for their
 * contents. The routines share one read offset and one error text, and a failure is passed
 * straight up as false. Lookups that miss give a shared null value.
 */
#include "support/Json.h"

#include <cstdlib>

namespace eg::test {

namespace {

// Being static, the value outlives the call, so operator[] can return a reference to it. It is
// null itself, so a chain of lookups after a miss keeps landing here.
const Json& NullValue() {
  static const Json kNull;
  return kNull;
}

class Reader {
 public:
  // Only a view is kept, so the text must outlive the reader.
  explicit Reader(std::string_view text) : s_(text) {}

  bool Document(Json& out) {
    if (!Value(out, 0)) return false;
    // Trailing blanks are allowed but nothing else: "[1] 2" stops at offset 4 of 5 and fails.
    Blank();
    return i_ == s_.size() || Fail("text after the value");
  }
  const std::string& Error() const { return error_; }

 private:
  static constexpr int kMaxDepth = 64;

  // Keeps the first reason with its offset, and returns false so that callers can return it
  // directly or chain it with ||.
  bool Fail(const char* why) {
    if (error_.empty()) error_ = std::string(why) + " at offset " + std::to_string(i_);
    return false;
  }
  void Blank() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
      ++i_;
  }
  // Skips blanks even when c is not there, and records no error, so it also serves to test for an
  // optional token.
  bool Eat(char c) {
    Blank();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Word(std::string_view w) {
    // substr is cut at the end of the text, so "tru" compares unequal to "true" instead of reading
    // too far.
    if (s_.substr(i_, w.size()) != w) return Fail("unknown word");
    i_ += w.size();
    return true;
  }

  bool Value(Json& out, int depth) {
    // The root has depth 0 and each container adds one: a value at depth 64 is read, one at 65
    // refused, which bounds the recursion.
    if (depth > kMaxDepth) return Fail("nested too deep");
    Blank();
    if (i_ >= s_.size()) return Fail("unexpected end");
    const char c = s_[i_];
    if (c == '{') return Object(out, depth);
    if (c == '[') return Array(out, depth);
    if (c == '"') {
      out.kind = Json::Kind::String;
      return String(out.text);
    }
    if (c == 't' || c == 'f') {
      out.kind = Json::Kind::Bool;
      out.boolean = c == 't';
      return Word(c == 't' ? "true" : "false");
    }
    if (c == 'n') {
      out.kind = Json::Kind::Null;
      return Word("null");
    }
    // Whatever is left must be a number, so a stray character, such as the bracket in "[1,]", is
    // reported by Number as "expected a value".
    return Number(out);
  }

  bool Number(Json& out) {
    const size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    // Takes every character a number could hold and leaves the grammar to strtod: "1-2" is
    // gathered whole, strtod stops after the 1, and the end check refuses it.
    while (i_ < s_.size() && std::string_view("0123456789.eE+-").find(s_[i_]) != std::string_view::npos)
      ++i_;
    const std::string digits(s_.substr(start, i_ - start));
    if (digits.empty() || digits == "-") return Fail("expected a value");
    char* end = nullptr;
    out.number = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size()) return Fail("bad number");
    out.kind = Json::Kind::Number;
    return true;
  }

  // Four hex digits stay below 0x10000, so three bytes are enough. For 0xE9 the two-byte branch
  // gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
  static void Utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }

  // Expects the offset on the opening quote and leaves it just past the closing one.
  bool String(std::string& out) {
    ++i_;  // the opening quote
    out.clear();
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last character leaves the loop and is reported as an unterminated
      // string.
      if (i_ >= s_.size()) break;
      const char e = s_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          if (i_ + 4 > s_.size()) return Fail("short \\u escape");
          const std::string hex(s_.substr(i_, 4));
          char* end = nullptr;
          const unsigned long cp = std::strtoul(hex.c_str(), &end, 16);
          if (end != hex.c_str() + 4) return Fail("bad \\u escape");
          i_ += 4;
          Utf8(out, unsigned(cp));
          break;
        }
        default: return Fail("bad escape");
      }
    }
    return Fail("unterminated string");
  }

  bool Array(Json& out, int depth) {
    ++i_;
    out.kind = Json::Kind::Array;
    // The empty array is settled before the loop, because inside it a value must follow each
    // comma.
    if (Eat(']')) return true;
    do {
      out.items.emplace_back();
      if (!Value(out.items.back(), depth + 1)) return false;
    } while (Eat(','));
    return Eat(']') || Fail("expected ',' or ']'");
  }

  bool Object(Json& out, int depth) {
    ++i_;
    out.kind = Json::Kind::Object;
    if (Eat('}')) return true;
    do {
      Blank();
      if (i_ >= s_.size() || s_[i_] != '"') return Fail("expected a key");
      std::string key;
      if (!String(key)) return false;
      if (!Eat(':')) return Fail("expected ':'");
      if (!Value(out.fields[key], depth + 1)) return false;
    } while (Eat(','));
    return Eat('}') || Fail("expected ',' or '}'");
  }

  std::string_view s_;
  size_t i_ = 0;
  std::string error_;
};

}  // namespace

const Json& Json::operator[](const std::string& key) const {
  if (kind != Kind::Object) return NullValue();
  auto it = fields.find(key);
  return it == fields.end() ? NullValue() : it->second;
}

const Json& Json::operator[](size_t index) const {
  return kind == Kind::Array && index < items.size() ? items[index] : NullValue();
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
  Reader reader(text);
  Json value;
  if (!reader.Document(value)) {
    if (error) *error = reader.Error();
    return std::nullopt;
  }
  return value;
}

// Lines that do not parse are dropped silently, so positions in the result count values, not input
// lines.
std::vector<Json> Json::ParseEach(const std::vector<std::string>& lines) {
  std::vector<Json> values;
  for (const std::string& line : lines)
    if (std::optional<Json> value = Parse(line)) values.push_back(std::move(*value));
  return values;
}

}  // namespace eg::test
