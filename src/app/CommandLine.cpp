/*
 * Turns the program's arguments into a CommandLine and prints its help, both from the one table
 * kOptions. Parse looks up each argument there and calls that entry's handler, which checks the
 * value, writes it into the CommandLine and returns nothing, or returns the reason for refusing
 * it. The first reason ends the parse. Rules that involve several options are checked after the
 * loop, so the order of the arguments does not matter to them. A run length in seconds becomes
 * frames through FramesFor, which Parse and FramesToRun share.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "ads/AdSettings.h"
#include "engine/NumberCulture.h"

namespace eg {

namespace {

using Reason = std::optional<std::string>;

// Splits at the first lower-case x, so "1080x2340" gives 1080 and 2340. Each side must be from 1
// to 16384, and w and h are written only when both pass.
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

// A switch that the option turns on.
template <bool CommandLine::*field>
Reason Switch(CommandLine& c, const std::string&) {
  // With the member as a template argument, each field gets its own function of the signature the
  // table's handlers share.
  c.*field = true;
  return std::nullopt;
}

// A value taken as it is written.
template <std::string CommandLine::*field>
Reason Text(CommandLine& c, const std::string& v) {
  // An empty value leaves record or replay looking as if it was not given, since Parse tests them
  // with empty().
  c.*field = v;
  return std::nullopt;
}

// Read as an integer: as a double, seeds above 2^53 would collide.
Reason Seed(CommandLine& c, const std::string& v) {
  const char* end = v.data() + v.size();
  uint64_t n = 0;
  const auto [ptr, ec] = std::from_chars(v.data(), end, n);
  // from_chars stops at the first character it cannot use, so "12a" fails on ptr. "-1" fails
  // because n is unsigned, and a number above 64 bits fails on ec.
  if (v.empty() || ec != std::errc() || ptr != end) return "--seed needs a whole number";
  c.seed = n;
  // Tells an explicit seed of 0 from no seed at all.
  c.seedGiven = true;
  return std::nullopt;
}

Reason Screen(CommandLine& c, const std::string& v) {
  if (!ParseSize(v, c.screenWidth, c.screenHeight)) return "--screen needs WxH";
  c.screenGiven = true;
  return std::nullopt;
}

Reason Window(CommandLine& c, const std::string& v) {
  if (!ParseSize(v, c.windowWidth, c.windowHeight)) return "--window needs WxH";
  return std::nullopt;
}

Reason Step(CommandLine& c, const std::string& v) {
  auto s = NumberCulture::EnUs().ParseDouble(v);
  // The lower bound also keeps FramesFor from dividing by zero.
  if (!s || *s < CommandLine::kMinStep || *s > 1) return "--step needs seconds from 0.0001 to 1";
  c.step = *s;
  return std::nullopt;
}

Reason Frames(CommandLine& c, const std::string& v) {
  auto n = NumberCulture::EnUs().ParseInt(v);
  // 0 is allowed and still counts as given, so "--frames 0" together with --seconds is refused.
  if (!n || *n < 0) return "--frames needs a count";
  if (*n > CommandLine::kMaxFrames)
    return "--frames asks for more than " + std::to_string(CommandLine::kMaxFrames) + " frames";
  c.frames = *n;
  return std::nullopt;
}

Reason Seconds(CommandLine& c, const std::string& v) {
  auto s = NumberCulture::EnUs().ParseDouble(v);
  if (!s || *s < 0) return "--seconds needs a number";
  // The upper limit is checked in Parse, because it depends on the step and --step may come later.
  c.seconds = *s;
  return std::nullopt;
}

Reason ReplayRun(CommandLine& c, const std::string& v) {
  auto n = NumberCulture::EnUs().ParseInt(v);
  // A number that passes is at least 1, so Parse's plain test of replayRun sees it as given.
  if (!n || *n < 1 || *n > 1'000'000) return "--replay-run needs a run's number, from 1";
  c.replayRun = int(*n);
  return std::nullopt;
}

Reason Culture(CommandLine& c, const std::string& v) {
  if (!NumberCulture::Named(v)) return "unknown culture " + v;
  // This does not change how other options are read: their numbers go through en-US, so "0.5"
  // means the same before and after --culture.
  c.culture = v;
  return std::nullopt;
}

// An advertising setting by its name, checked as "ads.txt" would be.
template <const char* name>
Reason AdSetting(CommandLine& c, const std::string& v) {
  // The value is tried on a temporary AdSettings, which is then thrown away. What is kept is the
  // name and value, appended in order, so a repeated option leaves both pairs.
  if (Reason why = AdSettings().Set(name, v)) return "--" + *why;
  c.adSettings.emplace_back(name, v);
  return std::nullopt;
}

// In the order --help lists them.
constexpr CommandLine::Option kOptions[] = {
    {"--headless", "", "", "run without a window, at a fixed step", Switch<&CommandLine::headless>},
    {"--seed", "", "N", "seed of the random numbers", Seed},
    {"--data-dir", "", "DIR", "the persistent data folder (preferences, saved game)",
     Text<&CommandLine::dataDir>},
    {"--screen", "", "WxH", "the virtual screen of a headless run (default 1080x2340)", Screen},
    {"--window", "", "WxH", "the size of the window", Window},
    {"--step", "", "SECONDS", "the fixed step (default 1/60)", Step},
    {"--frames", "", "N", "run N frames (after the script)", Frames},
    {"--seconds", "", "S", "run S seconds (after the script)", Seconds},
    {"--script", "", "FILE", "run a script of commands (see docs/headless.md)",
     Text<&CommandLine::script>},
    {"--screenshot", "", "FILE", "save the window as PNG after the script",
     Text<&CommandLine::screenshot>},
    {"--font", "", "PATH", "a DejaVu Sans font file or folder (or set EG_FONT_DIR)",
     Text<&CommandLine::fontPath>},
    {"--autoplay", "", "", "let a simple built-in player play a run",
     Switch<&CommandLine::autoplay>},
    {"--record", "", "FILE",
     "with --autoplay: write one JSON line on the run to FILE at its end (see docs/balance.md)",
     Text<&CommandLine::record>},
    {"--replay", "", "FILE",
     "watch a replay in the window; with --headless, play it again and print its end",
     Text<&CommandLine::replay>},
    {"--verify", "", "", "with --headless --replay: exit 1 unless the replay plays as recorded",
     Switch<&CommandLine::verify>},
    {"--replay-run", "", "N", "with --replay in the window: start at the replay's N-th run", ReplayRun},
    {"--culture", "", "NAME", "the current number culture (en-US, de-DE, fr-FR)", Culture},
    {"--verbose", "", "", "echo the log to standard error", Switch<&CommandLine::verbose>},
    {"--stats", "", "", "print frame times, start-up time and peak memory at exit",
     Switch<&CommandLine::stats>},
    {"--appkey", "", "KEY", "the ad network's key for this build: 9 hexadecimal digits",
     AdSetting<AdSettings::kAppKey>},
    {"--ad-fill", "", "ready|failing",
     "house ads are shown, or every one fails at once (house ads off)", AdSetting<AdSettings::kFill>},
    {"--ad-load-seconds", "", "S", "seconds a house interstitial takes to load (default 2)",
     AdSetting<AdSettings::kLoadSeconds>},
    {"--ad-close-seconds", "", "S", "seconds before a house interstitial can be closed (default 5)",
     AdSetting<AdSettings::kCloseSeconds>},
    {"--ad-reward-seconds", "", "S", "seconds of a house rewarded ad, to its reward (default 6)",
     AdSetting<AdSettings::kRewardSeconds>},
    {"--ad-grace-runs", "", "N", "runs a new player finishes before the first interstitial (default 2)",
     AdSetting<AdSettings::kGraceRuns>},
    {"--check-spawns", "", "FILE",
     "read a spawn table, list its bands and exit (see docs/spawn-curve.md)",
     Text<&CommandLine::checkSpawns>},
    {"--help", "-h", "", "print the options and the script commands, and exit",
     Switch<&CommandLine::help>},
};

// The help text starts in this column, as it always has; a longer usage
// has its help on the next line.
constexpr size_t kHelpColumn = 22;

// The match is exact, so "--seed=5" is unknown. Without the test for an empty alias, an empty
// argument would match --headless, the first entry without one.
const CommandLine::Option* FindOption(const std::string& arg) {
  for (const CommandLine::Option& option : kOptions)
    if (arg == option.name || (!option.alias.empty() && arg == option.alias)) return &option;
  return nullptr;
}

}  // namespace

std::string CommandLine::Option::Usage() const {
  return value.empty() ? std::string(name) : std::string(name) + " " + std::string(value);
}

// The table is a constant of static storage, so the span stays valid for the whole program.
std::span<const CommandLine::Option> CommandLine::Options() { return kOptions; }

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
  // args must not contain the program's name, since element 0 is already looked up as an option.
  // error is written only on failure.
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Option* option = FindOption(a);
    if (!option) return error = "unknown option " + a, std::nullopt;
    std::string value;
    if (!option->value.empty()) {
      if (i + 1 >= args.size()) return error = a + " needs a value", std::nullopt;
      // The next argument is taken whatever it looks like: "--script --seed" makes "--seed" the
      // script's file name.
      value = args[++i];
    }
    if (Reason why = option->apply(c, value)) return error = *why, std::nullopt;
  }
  if (c.frames && c.seconds) return error = "give --frames or --seconds, not both", std::nullopt;
  if (!c.record.empty() && !c.autoplay) return error = "--record needs --autoplay", std::nullopt;
  if (c.verify && (c.replay.empty() || !c.headless))
    return error = "--verify needs --headless and --replay", std::nullopt;
  if (c.replayRun && c.replay.empty()) return error = "--replay-run needs --replay", std::nullopt;
  // This needs the final step: 10 seconds are 600 frames at 1/60 but 1000 at 0.01.
  if (c.seconds && !FramesFor(*c.seconds, c.step))
    return error = "--seconds asks for more than " + std::to_string(kMaxFrames) + " frames",
           std::nullopt;
  return c;
}

std::string CommandLine::Usage() {
  std::string text = "usage: endless-gambit [options]\n";
  for (const Option& option : kOptions) text += HelpLine(option.Usage(), option.help);
  return text;
}

std::string CommandLine::HelpLine(std::string_view usage, std::string_view help) {
  std::string line = "  " + std::string(usage);
  // At least two spaces must part usage from help. "--screenshot FILE" makes a line of 19 and is
  // padded to 22; "--check-spawns FILE" makes 21, so its help goes on the next line.
  if (line.size() + 2 <= kHelpColumn)
    line.resize(kHelpColumn, ' ');
  else
    line += "\n" + std::string(kHelpColumn, ' ');
  return line + std::string(help) + "\n";
}

long CommandLine::FramesToRun() const {
  // Parse has already refused seconds that FramesFor cannot turn into frames. With neither option
  // the result is 0, the same as for "--frames 0".
  if (seconds) return FramesFor(*seconds, step).value_or(0);
  return frames.value_or(0);
}

std::optional<long> CommandLine::FramesFor(double seconds, double step) {
  // A part of a step costs a whole frame: 1 second at 0.3 gives 4. The small subtraction keeps a
  // quotient that rounding left a hair above 600 from becoming 601. For 0 seconds ceil gives -0.0,
  // which still passes as 0.
  const double frames = std::ceil(seconds / step - 1e-9);
  // Written so that NaN fails too.
  if (!(frames >= 0 && frames <= double(kMaxFrames))) return std::nullopt;
  // The range is checked first because converting a double that does not fit in a long is
  // undefined.
  return long(frames);
}

}  // namespace eg
