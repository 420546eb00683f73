/*
 * Keeps typed preferences in an in-memory map and rewrites the whole file from that map whenever a
 * stored value changes. Opening resets the state, then parses the file line by line, and anything
 * unreadable makes the old file be set aside before a later save can replace it. If that fails,
 * saving is switched off and the store lives in memory only. Pending integers show up in reads at
 * once, while serializing puts the remembered disk value in their place until they are confirmed.
 * Open has to come first, since saving does nothing without a folder.
 */
#include "engine/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"

namespace eg {

namespace {

constexpr size_t kReasonsListed = 3;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Works on the unsigned byte because a plain char may be signed: UTF-8 bytes from 0x80 up would
// then look negative, fall below 0x20 and be escaped. Byte 0x1F comes out as \x1F, from its high
// half 1 and its low half 15. Tabs and line breaks must be escaped, since they separate fields and
// lines.
void AppendEscaped(std::string& out, std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  for (char c : text) {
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

// Reverses AppendEscaped, and also takes lowercase hex digits. On failure out holds the part
// decoded so far, so callers use it only when the result is true.
bool Unescape(std::string_view text, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps onto the character after the backslash; a field that stops there has no escape to
    // decode.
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
        // A missing digit counts as -1, just like a bad one, so a cut-off escape is refused
        // without reading past the field.
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          error = "\\x needs two hex digits";
          return false;
        }
        out += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step then leaves the last one. "\x1F" gives 1 * 16
        // + 15 = 31.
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

// A leading "+" is fine: a hand-edited file may well have one.
bool ParseInt32(std::string_view text, int32_t& value, std::string& error) {
  // std::from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus
  // and is therefore refused, where dropping it would have read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    error = "integer out of range";
    return false;
  }
  // The whole text must be used up: "12a" parses as 12 but stops before the end, and from_chars
  // skips no leading blanks, so " 12" fails too.
  if (ec != std::errc() || ptr != end) {
    error = "not an integer";
    return false;
  }
  return true;
}

// The header as a hand editor may leave it: a byte-order mark before it,
// blanks after it.
bool IsHeader(std::string_view line) {
  if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line == PreferenceStore::kHeader;
}

// Splits "type<TAB>key<TAB>value"; the fields themselves never hold a tab.
bool SplitFields(std::string_view line, std::string_view fields[3]) {
  const size_t first = line.find('\t');
  if (first == std::string_view::npos) return false;
  const size_t second = line.find('\t', first + 1);
  // A third tab makes the line bad rather than part of the value, because a tab inside a value is
  // written as an escape.
  if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
    return false;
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
  // Fields are unescaped only after the split, so an escaped tab in a key cannot be taken for a
  // separator.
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
  error = "unknown type " + Log::Quote(fields[0], 16);
  return false;
}

// Joins at most the first kReasonsListed reasons, so a badly damaged file still gives a short log
// line; an ellipsis shows that there were more.
std::string Listed(const std::vector<std::string>& reasons) {
  std::string text;
  for (size_t i = 0; i < reasons.size() && i < kReasonsListed; ++i)
    text += (i ? "; " : "") + reasons[i];
  if (reasons.size() > kReasonsListed) text += "; \u2026";
  return text;
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void PreferenceStore::Open(PersistentData& files, Log* log) {
  files_ = &files;
  log_ = log;
  values_.clear();
  setAside_.clear();
  mismatchLogged_.clear();
  waiting_.clear();
  // Set before Load, because KeepAside may turn it off again while loading.
  writesFile_ = true;
  Load();
}

void PreferenceStore::Load() {
  const FileRead read = files_->Read(kFileName);
  // No file yet is the normal first start: the store is empty, nothing is logged and saving stays
  // on.
  if (read.missing) return;
  if (!read.Ok()) {
    KeepAside(nullptr, "cannot be read (" + read.problem + ")");
    return;
  }
  // Parsing comes before KeepAside, whose log line counts the values read. Nothing is saved here,
  // so the file on disk keeps its bad lines until the next save drops them.
  const std::vector<std::string> bad = Parse(*read.text);
  if (bad.empty()) return;
  KeepAside(&*read.text, ": " + Plural(bad.size(), "line", "lines") + " could not be read (" +
                             Listed(bad) + ")");
}

std::vector<std::string> PreferenceStore::Parse(const std::string& text) {
  const std::vector<std::string> lines = PersistentData::SplitLines(text);
  std::vector<std::string> bad;
  if (lines.empty() || !IsHeader(lines[0]))
    bad.push_back("line 1: it does not start with \"" + std::string(kHeader) + "\"");
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // Fresh for each line, so a half-decoded key from a bad line cannot leak into the next. When a
    // key appears twice, the later line wins.
    std::string key, error;
    Value value;
    if (ParseEntry(lines[i], key, value, error))
      values_.insert_or_assign(std::move(key), std::move(value));
    else
      bad.push_back("line " + std::to_string(i + 1) + ": " + error);
  }
  return bad;
}

// A copy of the file when its good lines were read, else the file itself.
void PreferenceStore::KeepAside(const std::string* copy, const std::string& what) {
  const std::string path = files_->PathOf(kFileName);
  // With a copy, what starts with its own colon; without one it starts with a verb and needs the
  // space.
  const std::string file = "Preferences file \"" + path + "\"" + (copy ? "" : " ") + what;
  std::string why;
  if (const auto aside = files_->SetAside(kFileName, why, copy)) {
    setAside_ = files_->PathOf(*aside);
    if (copy)
      Write(file + ": a copy is kept as \"" + setAside_ + "\"; " +
            Plural(values_.size(), "value", "values") + " read");
    else
      Write(file + ": kept aside as \"" + setAside_ + "\", starting empty");
    return;
  }
  // Writing now would destroy what could not be read.
  writesFile_ = false;
  Write(file + ", and could not be kept aside (" + why + "): " +
        Plural(values_.size(), "value", "values") + " read, kept in memory only");
}

std::string PreferenceStore::Serialize() const {
  std::string out = kHeader;
  out += '\n';
  // The map is sorted by key, so the same contents give the same text whatever order they were set
  // in.
  for (const auto& [key, current] : values_) {
    const auto waiting = waiting_.find(key);
    // A pending key that was not in the file is left out altogether, so a restart before Confirm
    // finds no trace of it.
    if (waiting != waiting_.end() && !waiting->second.onDisk) continue;
    const Value& value = waiting != waiting_.end() ? *waiting->second.onDisk : current;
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

void PreferenceStore::Save() {
  if (files_ && writesFile_) files_->WriteAllText(kFileName, Serialize());
}

void PreferenceStore::Write(const std::string& line) const {
  if (log_) log_->Write(line);
}

void PreferenceStore::Mismatch(const std::string& key, const std::string& line) const {
  // insert reports true only for a key not logged yet, so a value read every frame logs once. The
  // setters erase the key, so a new value can be logged again.
  if (mismatchLogged_.insert(key).second) Write("Preference " + Log::Quote(key) + " " + line);
}

// Unlike GetInteger, this does not convert: a stored integer gives the default, not its digits.
std::string PreferenceStore::GetText(const std::string& key,
                                     const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  Mismatch(key, "holds the integer " + std::to_string(std::get<int32_t>(it->second)) +
                    ", not a text: the default " + Log::Quote(defaultValue) + " is used");
  return defaultValue;
}

int32_t PreferenceStore::GetInteger(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  const std::string& text = std::get<std::string>(it->second);
  int32_t number = 0;
  std::string error;
  // The stored text stays a text; only the answer is converted, with the same rules as the file's
  // integers.
  if (ParseInt32(text, number, error)) {
    Mismatch(key, "holds the text " + Log::Quote(text) + ": read as the integer " +
                      std::to_string(number));
    return number;
  }
  Mismatch(key, "holds the text " + Log::Quote(text) + ", not an integer: the default " +
                    std::to_string(defaultValue) + " is used");
  return defaultValue;
}

void PreferenceStore::SetText(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it != values_.end() && std::holds_alternative<int32_t>(it->second))
    Write("Preference " + Log::Quote(key) + ": the integer " +
          std::to_string(std::get<int32_t>(it->second)) + " is replaced by the text " +
          Log::Quote(value));
  values_[key] = value;
  mismatchLogged_.erase(key);
  // Must go before Save, or Serialize would write the old disk value instead of the new one.
  waiting_.erase(key);
  Save();
}

void PreferenceStore::SetInteger(const std::string& key, int32_t value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    int32_t number = 0;
    std::string error;
    const auto* text = std::get_if<std::string>(&it->second);
    // Only a text that does not parse is worth a log line; replacing "12" by 13 loses nothing an
    // integer reader could not see.
    if (text && !ParseInt32(*text, number, error))
      Write("Preference " + Log::Quote(key) + ": the text " + Log::Quote(*text) +
            ", which is not an integer, is replaced by " + std::to_string(value));
  }
  values_[key] = value;
  mismatchLogged_.erase(key);
  waiting_.erase(key);
  Save();
}

// The file's text does not change, so nothing is written.
void PreferenceStore::SetIntegerPending(const std::string& key, int32_t value) {
  auto [it, first] = waiting_.try_emplace(key);
  // Only the first pending value records the disk state, before values_ is overwritten. For a
  // second one, values_ already holds a value the file lacks.
  if (first) {
    const auto now = values_.find(key);
    if (now != values_.end()) it->second.onDisk = now->second;
  }
  it->second.values.emplace_back(value);
  values_[key] = value;
  mismatchLogged_.erase(key);
}

bool PreferenceStore::Confirm(const std::string& key, int32_t value) {
  const auto it = waiting_.find(key);
  if (it == waiting_.end()) return false;
  std::vector<Value>& values = it->second.values;
  const auto found = std::find(values.begin(), values.end(), Value(value));
  if (found == values.end()) return false;
  // Drops the confirmed value and those queued before it. With 1 on disk and 2, 3 waiting,
  // confirming 2 leaves 3 waiting: the file gets 2 while reads still see 3.
  values.erase(values.begin(), found + 1);
  it->second.onDisk = Value(value);
  // The entry goes only after onDisk is set, since values and it both point into it.
  if (values.empty()) waiting_.erase(it);
  Save();
  return true;
}

void PreferenceStore::Withdraw(const std::string& key, int32_t value) {
  const auto it = waiting_.find(key);
  if (it == waiting_.end()) return;
  std::vector<Value>& values = it->second.values;
  const auto found = std::find(values.begin(), values.end(), Value(value));
  if (found == values.end()) return;
  values.erase(found);
  if (!values.empty()) return;
  // Puts back the state recorded by the first pending call; an empty onDisk means the key did not
  // exist, so it is removed. No save is needed, as Serialize was writing this state all along.
  if (it->second.onDisk)
    values_[key] = *it->second.onDisk;
  else
    values_.erase(key);
  waiting_.erase(it);
}

bool PreferenceStore::Contains(const std::string& key) const { return values_.count(key) > 0; }

void PreferenceStore::Clear() {
  values_.clear();
  // A leftover entry would let a later Withdraw bring a cleared key back.
  waiting_.clear();
  Save();
}

}  // namespace eg
