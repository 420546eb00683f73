#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eg {

class Log;

// The preference store: texts and 32-bit integers by key, kept in one file
// of the persistent data folder and written safely on every change. A file
// that cannot be read is logged, kept aside under another name, and the
// store starts empty.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "preferences.txt";

  PlayerPrefs() = default;
  // Opens the store of a folder; an empty folder name keeps it in memory only.
  void Open(std::string dir, Log* log);

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int32_t value);
  bool HasKey(const std::string& key) const;
  void DeleteAll();

  using Value = std::variant<std::string, int32_t>;
  const std::map<std::string, Value>& All() const { return values_; }
  // Where an unreadable file was kept aside, if that happened at Open.
  const std::string& SetAsidePath() const { return setAside_; }

 private:
  void Save() const;
  bool Parse(const std::string& text);

  std::map<std::string, Value> values_;
  std::string dir_;
  std::string setAside_;
  Log* log_ = nullptr;
};

}  // namespace eg
