#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eg {

// The engine's log. Tests read its lines; the runner can echo them to stderr.
// It keeps the latest kKeptLines lines, so a message repeated every frame
// cannot grow it without end; Count() still counts every line written.
class Log {
 public:
  static constexpr size_t kKeptLines = 10000;

  explicit Log(bool echo = false) : echo_(echo) {}

  void Write(std::string line);
  // A line the player must see even without --verbose: written, and always
  // printed on stderr.
  void Alert(std::string line);
  const std::vector<std::string>& Lines() const { return lines_; }
  size_t Count() const { return dropped_ + lines_.size(); }
  // The lines written from mark (a Count() taken before) on, as far as kept.
  std::vector<std::string> Since(size_t mark) const;
  bool Contains(const std::string& line) const;
  void SetEcho(bool echo) { echo_ = echo; }

  // A text from outside as a log line quotes it: in double quotes, control
  // bytes escaped, and cut after maxBytes so a runaway line cannot flood
  // the log ("abc…" (1048576 bytes)).
  static std::string Quote(std::string_view text, size_t maxBytes = 80);
  // The text as it is when short, else its first maxBytes and "… (N bytes)".
  static std::string Cut(std::string_view text, size_t maxBytes = 200);

 private:
  std::vector<std::string> lines_;
  size_t dropped_ = 0;
  bool echo_ = false;
};

}  // namespace eg
