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
//
// The file: the header line, then one line per key, fields split by tabs:
//   EndlessGambitPrefs 1
//   s<TAB>key<TAB>text
//   i<TAB>key<TAB>-42
// Keys and texts escape "\\", tab "\t", "\n", "\r" and other control
// bytes as "\xHH"; everything else, UTF-8 included, is written as it is.
// Blank lines are skipped, so a file edited by hand still reads.
class PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.txt";
  static constexpr const char* kHeader = "EndlessGambitPrefs 1";

  PreferenceStore() = default;
  // Opens the store of a folder; an empty folder name keeps it in memory only.
  void Open(std::string dir, Log* log);

  std::string GetText(const std::string& key, const std::string& defaultValue = "") const;
  int32_t GetInteger(const std::string& key, int32_t defaultValue = 0) const;
  void SetText(const std::string& key, const std::string& value);
  void SetInteger(const std::string& key, int32_t value);
  bool Contains(const std::string& key) const;
  void Clear();

  using Value = std::variant<std::string, int32_t>;
  const std::map<std::string, Value>& All() const { return values_; }
  // Where an unreadable file was kept aside, if that happened at Open.
  const std::string& SetAsidePath() const { return setAside_; }

 private:
  std::string FilePath() const;
  void Load();
  void SetAside(const std::string& path, const std::string& reason);
  void Save() const;
  std::string Serialize() const;
  // Fills values_ from the file's text; false and the reason when it cannot.
  bool Parse(const std::string& text, std::string& error);
  void Write(const std::string& line) const;

  std::map<std::string, Value> values_;
  std::string dir_;
  std::string setAside_;
  Log* log_ = nullptr;
  bool writesFile_ = false;  // off without a folder, or when a bad file could not be moved aside
};

}  // namespace eg
