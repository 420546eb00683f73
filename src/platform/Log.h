#pragma once
#include <string>
#include <vector>

namespace eg {

// The engine's log. Tests read its lines; the runner can echo them to stderr.
class Log {
 public:
  void Write(std::string line);
  const std::vector<std::string>& Lines() const { return lines_; }
  size_t Count() const { return lines_.size(); }
  std::vector<std::string> Since(size_t mark) const;
  bool Contains(const std::string& line) const;
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
};

}  // namespace eg
