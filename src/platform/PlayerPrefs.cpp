// Placeholder until the preference store lands: in memory only.
#include "platform/PlayerPrefs.h"

namespace eg {

// Values already set are kept.
void PlayerPrefs::Open(std::string dir, Log* log) {
  dir_ = std::move(dir);
  log_ = log;
}

// A key that holds an integer gives defaultValue here; nothing is converted. After SetInt(key, 5),
// GetString(key, "x") returns "x".
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return defaultValue;
}

// Replaces whatever the key held, even a value of the other type, as each key has one slot for
// both.
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { values_[key] = value; }
// True for either type, so GetInt can still return its default for a key that exists.
bool PlayerPrefs::HasKey(const std::string& key) const { return values_.count(key) > 0; }
void PlayerPrefs::DeleteAll() { values_.clear(); }
void PlayerPrefs::Save() const {}
bool PlayerPrefs::Parse(const std::string&) { return true; }

}  // namespace eg
