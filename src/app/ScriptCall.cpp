/*
 * Reads a script line's arguments and moves the script on. Parsing gives an empty optional for bad
 * text and leaves the answer to the caller; TakeLinesUntil changes the runner's own index, held
 * here by reference.
 */
#include "app/ScriptCall.h"

#include <algorithm>
#include <cctype>

#include "engine/NumberCulture.h"

namespace eg {

std::string ScriptCall::TextAfter(size_t n) const {
  const std::string& text = Line().text;
  size_t i = 0;
  for (size_t w = 0; w < n; ++w) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  }
  // Further blanks are kept: after one word of "say  hi" the result is " hi".
  if (i < text.size()) ++i;  // the one blank after the last word
  return text.substr(std::min(i, text.size()));
}

std::optional<double> ScriptCall::Number(size_t i) const {
  const std::string& s = Argument(i);
  if (s.find(',') != std::string::npos) return std::nullopt;
  return NumberCulture::EnUs().ParseDouble(s);
}

std::optional<long> ScriptCall::Integer(size_t i) const {
  auto parsed = NumberCulture::EnUs().ParseInt(Argument(i));
  if (!parsed) return std::nullopt;
  return long(*parsed);
}

void ScriptCall::Frames(long count) const {
  // The quit is checked before each frame, so one already requested runs none.
  for (long i = 0; i < count && !engine.QuitRequested(); ++i) frame(step);
}

std::optional<std::vector<std::string>> ScriptCall::TakeLinesUntil(std::string_view end) {
  std::vector<std::string> taken;
  size_t j = index + 1;
  for (; j < lines.size() && lines[j].text != end; ++j) taken.push_back(lines[j].text);
  if (j == lines.size()) return std::nullopt;
  // Left on the end line itself; when none is found, index has not moved.
  index = j;
  return taken;
}

}  // namespace eg
