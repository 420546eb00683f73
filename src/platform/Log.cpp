/*
 * Keeps every line in memory in order, so a Count() taken earlier serves as the mark from which
 * Since returns the lines added later.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace eg {

void Log::Write(std::string line) {
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  lines_.push_back(std::move(line));
}

std::vector<std::string> Log::Since(size_t mark) const {
  if (mark >= lines_.size()) return {};
  return {lines_.begin() + std::ptrdiff_t(mark), lines_.end()};
}

bool Log::Contains(const std::string& line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace eg
