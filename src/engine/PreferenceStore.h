#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace eg {

class Log;
class PersistentData;

// The preference store: texts and 32-bit integers by key, kept in one file
// of the persistent data folder. Every change hands the whole file to the
// folder, which writes it (once per frame at most) safely.
//
// The file: the header line, then one line per key, fields split by tabs:
//   EndlessGambitPrefs 1
//   s<TAB>key<TAB>text
//   i<TAB>key<TAB>-42
// Keys and texts escape "\\", tab "\t", "\n", "\r" and other control
// bytes as "\xHH"; everything else, UTF-8 included, is written as it is.
// Blank lines are skipped, so a file edited by hand still reads.
//
// Each line is read on its own: a line that cannot be read is logged and
// left out, the others are kept, and the file as it was is first copied
// aside ("preferences.txt.unreadable-N"), so nothing is lost by the next
// save. A value is never replaced unseen: reading one as the other type,
// or writing over one that could not be read as its reader's type, is
// logged.
class PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.txt";
  static constexpr const char* kHeader = "EndlessGambitPrefs 1";

  PreferenceStore() = default;
  // Opens the store of a data folder, which outlives it.
  void Open(PersistentData& files, Log* log);

  std::string GetText(const std::string& key, const std::string& defaultValue = "") const;
  // A text that is a whole number reads as that number.
  int32_t GetInteger(const std::string& key, int32_t defaultValue = 0) const;
  void SetText(const std::string& key, const std::string& value);
  void SetInteger(const std::string& key, int32_t value);
  bool Contains(const std::string& key) const;
  void Clear();

  // A value that counts only once another file is on the disk: reads see
  // it at once, while the file keeps the key as it was until Confirm.
  // Setting the key the ordinary way ends the wait.
  void SetIntegerPending(const std::string& key, int32_t value);
  // The file takes the waiting value (and any waiting before it); false
  // when the key waits for no such value.
  bool Confirm(const std::string& key, int32_t value);
  // The waiting value will never count: unless a later one waits, reads
  // go back to what the file holds.
  void Withdraw(const std::string& key, int32_t value);
  // Whether reads see a value of key that the file does not hold yet.
  bool Waiting(const std::string& key) const { return waiting_.count(key) > 0; }

  using Value = std::variant<std::string, int32_t>;
  const std::map<std::string, Value>& All() const { return values_; }
  // Where the file was kept aside, if it was at Open (a copy, or the file
  // itself when it could not be read at all).
  const std::string& SetAsidePath() const { return setAside_; }

 private:
  void Load();
  // Fills values_ from the file's text, line by line; the lines that could
  // not be read, with why.
  std::vector<std::string> Parse(const std::string& text);
  void KeepAside(const std::string* copy, const std::string& what);
  void Save();
  std::string Serialize() const;
  // Logs a value read as the other type, once per key.
  void Mismatch(const std::string& key, const std::string& line) const;
  void Write(const std::string& line) const;

  std::map<std::string, Value> values_;
  PersistentData* files_ = nullptr;
  std::string setAside_;
  Log* log_ = nullptr;
  bool writesFile_ = false;  // off without a folder, or when a bad file could not be kept aside
  mutable std::set<std::string> mismatchLogged_;
  struct Pending {
    std::optional<Value> onDisk;  // nothing: the file does not hold the key
    std::vector<Value> values;    // waiting, oldest first
  };
  std::map<std::string, Pending> waiting_;
};

}  // namespace eg
