#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace eg {

// The last clean reading of a resource's text: the scenes read their
// catalogues at every load, and parsing them was a good share of the frame
// that builds the game. Only a reading that logged nothing is kept, so a
// faulty text is read again, and says so in the log, every time.
template <class Content>
class CleanReading {
 public:
  template <class Parse>
  Content Read(const std::string& text, Log& log, Parse parse) {
    if (text_ && *text_ == text) return content_;
    const size_t before = log.Count();
    Content content = parse(text, log);
    if (log.Count() == before) {
      text_ = text;
      content_ = content;
    }
    return content;
  }

 private:
  std::optional<std::string> text_;
  Content content_{};
};

}  // namespace eg
