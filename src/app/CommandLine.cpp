#include "app/CommandLine.h"

#include <cmath>

#include "platform/NumberCulture.h"

namespace eg {

namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const auto& en = NumberCulture::EnUs();
  auto a = en.ParseInt(text.substr(0, x)), b = en.ParseInt(text.substr(x + 1));
  if (!a || !b || *a <= 0 || *b <= 0 || *a > 16384 || *b > 16384) return false;
  w = *a;
  h = *b;
  return true;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
  CommandLine c;
  const auto& en = NumberCulture::EnUs();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--autoplay") {
      c.autoplay = true;
    } else if (a == "--verbose") {
      c.verbose = true;
    } else if (a == "--seed") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      auto n = en.ParseDouble(*v);
      if (!n || *n < 0 || *n != double(uint64_t(*n))) return error = "--seed needs a whole number", std::nullopt;
      c.seed = uint64_t(*n);
      c.seedGiven = true;
    } else if (a == "--data-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      c.dataDir = *v;
    } else if (a == "--screen") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseSize(*v, c.screenWidth, c.screenHeight)) return error = "--screen needs WxH", std::nullopt;
      c.screenGiven = true;
    } else if (a == "--window") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseSize(*v, c.windowWidth, c.windowHeight)) return error = "--window needs WxH", std::nullopt;
    } else if (a == "--step") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      auto s = en.ParseDouble(*v);
      if (!s || *s <= 0 || *s > 1) return error = "--step needs seconds between 0 and 1", std::nullopt;
      c.step = *s;
    } else if (a == "--frames") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      auto n = en.ParseInt(*v);
      if (!n || *n < 0) return error = "--frames needs a count", std::nullopt;
      c.frames = *n;
    } else if (a == "--seconds") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      auto s = en.ParseDouble(*v);
      if (!s || *s < 0) return error = "--seconds needs a number", std::nullopt;
      c.seconds = *s;
    } else if (a == "--script") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      c.script = *v;
    } else if (a == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      c.screenshot = *v;
    } else if (a == "--font") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      c.fontPath = *v;
    } else if (a == "--culture") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!NumberCulture::Named(*v)) return error = "unknown culture " + *v, std::nullopt;
      c.culture = *v;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (c.frames && c.seconds) return error = "give --frames or --seconds, not both", std::nullopt;
  return c;
}

std::string CommandLine::Usage() {
  return "usage: endless-gambit [options]\n"
         "  --headless          run without a window, at a fixed step\n"
         "  --seed N            seed of the random numbers\n"
         "  --data-dir DIR      the persistent data folder (preferences, saved game)\n"
         "  --screen WxH        the virtual screen of a headless run (default 1080x2340)\n"
         "  --window WxH        the size of the window\n"
         "  --step SECONDS      the fixed step (default 1/60)\n"
         "  --frames N          run N frames (after the script)\n"
         "  --seconds S         run S seconds (after the script)\n"
         "  --script FILE       run a script of commands (see docs/headless.md)\n"
         "  --screenshot FILE   save the window as PNG after the script\n"
         "  --font PATH         a DejaVu Sans font file or folder (or set EG_FONT_DIR)\n"
         "  --autoplay          let a simple built-in player play a run\n"
         "  --culture NAME      the current number culture (en-US, de-DE, fr-FR)\n"
         "  --verbose           echo the log to standard error\n";
}

long CommandLine::FramesToRun() const {
  if (seconds) return long(std::ceil(*seconds / step - 1e-9));
  return frames.value_or(0);
}

}  // namespace eg
