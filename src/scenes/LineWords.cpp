/*
 * Walks the line once, skipping blanks and then taking the run of other characters. The words are
 * views into the caller's text, which must outlive them.
 */
#include "scenes/LineWords.h"

namespace eg {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::vector<std::string_view> LineWords::Split(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Blank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !Blank(line[i])) ++i;
    // Trailing blanks leave start at the end of the line, and no empty word is added.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace eg
