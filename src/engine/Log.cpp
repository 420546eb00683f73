/*
 * Stores log lines in a bounded list and prepares outside text for them. Positions handed out as
 * marks count from the first line ever written, so dropped_ has to grow with each removal for
 * Count and Since to agree.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace eg {

void Log::Write(std::string line) {
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  if (lines_.size() >= kKeptLines) {
    // Dropping half at a time keeps the cost per line constant.
    const size_t drop = kKeptLines / 2;
    // At 10000 lines the oldest 5000 go, before the new one is added.
    lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(drop));
    dropped_ += drop;
  }
  lines_.push_back(std::move(line));
}

void Log::Alert(std::string line) {
  // Printed here only when echo is off, as Write prints it otherwise.
  if (!echo_) std::fprintf(stderr, "%s\n", line.c_str());
  Write(std::move(line));
}

std::vector<std::string> Log::Since(size_t mark) const {
  // With 5000 lines dropped, mark 12000 is index 7000; a mark before the kept lines starts at the
  // oldest one.
  const size_t from = mark > dropped_ ? mark - dropped_ : 0;
  if (from >= lines_.size()) return {};
  return {lines_.begin() + std::ptrdiff_t(from), lines_.end()};
}

namespace {

// Where to cut text to at most maxBytes, not inside a UTF-8 sequence.
size_t CutAt(std::string_view text, size_t maxBytes) {
  // The byte at cut is the first left out. While it is a continuation byte the cut steps back: a
  // character on bytes 79 to 81 with a limit of 80 is cut at 79.
  size_t cut = text.size() <= maxBytes ? text.size() : maxBytes;
  while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

std::string CutMark(size_t size) { return "\u2026 (" + std::to_string(size) + " bytes)"; }

}  // namespace

std::string Log::Cut(std::string_view text, size_t maxBytes) {
  const size_t cut = CutAt(text, maxBytes);
  if (cut == text.size()) return std::string(text);
  return std::string(text.substr(0, cut)) + CutMark(text.size());
}

std::string Log::Quote(std::string_view text, size_t maxBytes) {
  const size_t cut = CutAt(text, maxBytes);
  static const char* hex = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : text.substr(0, cut)) {
    // Unsigned, so that bytes from 0x80 up are not taken for control bytes and UTF-8 passes
    // unchanged.
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
  if (cut < text.size()) out += CutMark(text.size());
  return out;
}

bool Log::Contains(const std::string& line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace eg
