/*
 * Keeps texts and integers in a sorted map and mirrors them to one tab-separated file. Open resets
 * the store and loads the file; Parse either fills the whole map or leaves it alone, and a
 * rejected file goes to SetAside. Getters read only the map, while each change updates the map
 * first and then rewrites the whole file through Save. The flag writesFile_ ties this together:
 * once it is off, Save does nothing, so a file that could not be examined or moved away is not
 * overwritten.
 */
#include "platform/PreferenceStore.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/Log.h"
#include "platform/PersistentData.h"

namespace eg {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSetAsides = 10000;

// Leaves no raw tab or line end in a field, which is what lets SplitFields and SplitLines cut at
// them. Byte 0x1F, for example, becomes "\x1F" from its high half 1 and its low half 15.
void AppendEscaped(std::string& out, std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  for (char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // byte below 0x20, so the test needs the unsigned value.
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (b < 0x20 || b == 0x7F) {
          out += "\\x";
          out += hex[b >> 4];
          out += hex[b & 0xF];
        } else {
          out += c;
        }
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reverses AppendEscaped and also takes lower-case hex digits. On failure out holds the part
// decoded so far, so callers must not use it.
bool Unescape(std::string_view text, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) {
      error = "a backslash ends the field";
      return false;
    }
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        // A digit missing at the end of the text yields -1, just like a bad digit, so one test
        // covers both. For "\x1F" the halves are 1 and 15, giving 1 * 16 + 15 = 31.
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          error = "\\x needs two hex digits";
          return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        error = std::string("unknown escape \\") + text[i];
        return false;
    }
  }
  return true;
}

// Takes an optional minus and decimal digits, with no plus sign or spaces. Empty text is not an
// integer, and 2147483648 is out of range.
bool ParseInt32(std::string_view text, int32_t& value, std::string& error) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    error = "integer out of range";
    return false;
  }
  // Parsing stops at the first character that does not fit, so "12x" yields 12 with ptr before
  // end; the second test rejects it.
  if (ec != std::errc() || ptr != end) {
    error = "not an integer";
    return false;
  }
  return true;
}

// Splits "type<TAB>key<TAB>value"; the fields themselves never hold a tab.
bool SplitFields(std::string_view line, std::string_view fields[3]) {
  const size_t first = line.find('\t');
  if (first == std::string_view::npos) return false;
  const size_t second = line.find('\t', first + 1);
  if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
    return false;
  // In "i<TAB>volume<TAB>-42" the tabs are at 1 and 8, so the key is the 8 - 1 - 1 = 6 characters
  // from position 2.
  fields[0] = line.substr(0, first);
  fields[1] = line.substr(first + 1, second - first - 1);
  fields[2] = line.substr(second + 1);
  return true;
}

bool ParseEntry(std::string_view line, std::string& key, PreferenceStore::Value& value,
                std::string& error) {
  std::string_view fields[3];
  if (!SplitFields(line, fields)) {
    error = "expected three fields split by tabs";
    return false;
  }
  if (!Unescape(fields[1], key, error)) return false;
  if (fields[0] == "s") {
    std::string text;
    if (!Unescape(fields[2], text, error)) return false;
    value = std::move(text);
    return true;
  }
  if (fields[0] == "i") {
    int32_t number = 0;
    if (!ParseInt32(fields[2], number, error)) return false;
    value = number;
    return true;
  }
  error = "unknown type \"" + std::string(fields[0]) + "\"";
  return false;
}

}  // namespace

void PreferenceStore::Open(std::string dir, Log* log) {
  dir_ = std::move(dir);
  log_ = log;
  values_.clear();
  setAside_.clear();
  // Set before Load, which may turn it off again.
  writesFile_ = !dir_.empty();
  if (writesFile_) Load();
}

std::string PreferenceStore::FilePath() const { return dir_ + "/" + kFileName; }

void PreferenceStore::Load() {
  const std::string path = FilePath();
  std::error_code ec;
  // Looks at the link itself, so a dangling symbolic link counts as present and is set aside
  // rather than taken for a first run.
  const bool exists = fs::exists(fs::symlink_status(path, ec));
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    // Cannot tell whether a file is there: writing could destroy it.
    writesFile_ = false;
    Write("Could not look for preferences file \"" + path + "\" (" + ec.message() +
          "); preferences stay in memory only");
    return;
  }
  if (!exists) return;
  std::string error;
  auto text = ReadWholeFile(path);
  if (!text) {
    SetAside(path, "it could not be read");
  } else if (!Parse(*text, error)) {
    SetAside(path, error);
  }
}

bool PreferenceStore::Parse(const std::string& text, std::string& error) {
  const std::vector<std::string> lines = PersistentData::SplitLines(text);
  if (lines.empty() || lines[0] != kHeader) {
    error = "it does not start with \"" + std::string(kHeader) + "\"";
    return false;
  }
  // Entries gather in a local map, so a bad line far down the file leaves values_ as it was.
  std::map<std::string, Value> values;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    std::string key;
    Value value;
    if (!ParseEntry(lines[i], key, value, error)) {
      error = "line " + std::to_string(i + 1) + ": " + error;
      return false;
    }
    // When a key occurs twice, the later line wins.
    values.insert_or_assign(std::move(key), std::move(value));
  }
  values_ = std::move(values);
  return true;
}

// Tries the suffixes 1, 2, 3 and so on and takes the first free one, so files kept aside earlier
// survive.
void PreferenceStore::SetAside(const std::string& path, const std::string& reason) {
  std::error_code ec;
  for (int n = 1; n <= kMaxSetAsides; ++n) {
    const std::string aside = path + ".unreadable-" + std::to_string(n);
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    fs::rename(path, aside, ec);
    if (ec) break;
    setAside_ = aside;
    Write("Preferences file \"" + path + "\" is unreadable (" + reason + "): kept aside as \"" +
          aside + "\", starting empty");
    return;
  }
  // Reached when the rename failed or no name was free. The bad file is still in place, and the
  // next Save would replace it if writing stayed on.
  writesFile_ = false;
  Write("Preferences file \"" + path + "\" is unreadable (" + reason +
        ") and could not be kept aside" + (ec ? " (" + ec.message() + ")" : std::string()) +
        ": starting empty, in memory only");
}

// The map is ordered by key, so equal contents give the same text whatever the order of the calls
// that set them.
std::string PreferenceStore::Serialize() const {
  std::string out = kHeader;
  out += '\n';
  for (const auto& [key, value] : values_) {
    const auto* text = std::get_if<std::string>(&value);
    out += text ? "s\t" : "i\t";
    AppendEscaped(out, key);
    out += '\t';
    if (text) {
      AppendEscaped(out, *text);
    } else {
      out += std::to_string(std::get<int32_t>(value));
    }
    out += '\n';
  }
  return out;
}

void PreferenceStore::Save() const {
  if (!writesFile_) return;
  std::error_code ec;
  // The error is not looked at here: without the folder the write below fails and logs the
  // problem.
  fs::create_directories(dir_, ec);
  const std::string path = FilePath();
  if (!WriteFileAtomically(path, Serialize()))
    Write("Could not write preferences file \"" + path + "\"; the change is kept for this run");
}

void PreferenceStore::Write(const std::string& line) const {
  if (log_) log_->Write(line);
}

// A key that holds an integer gives the default too; nothing is converted between the two types.
std::string PreferenceStore::GetText(const std::string& key,
                                     const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

int32_t PreferenceStore::GetInteger(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return defaultValue;
}

// Replaces an integer under the same key as well. The map changes before the write, so the new
// value holds for this run even if saving fails.
void PreferenceStore::SetText(const std::string& key, const std::string& value) {
  values_[key] = value;
  Save();
}

void PreferenceStore::SetInteger(const std::string& key, int32_t value) {
  values_[key] = value;
  Save();
}

bool PreferenceStore::Contains(const std::string& key) const { return values_.count(key) > 0; }

// The file is not deleted but rewritten with the header line alone.
void PreferenceStore::Clear() {
  values_.clear();
  Save();
}

}  // namespace eg
