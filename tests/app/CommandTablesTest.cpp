/*
 * Holds the option table and the script command table to what headless.md documents and --help
 * prints, and checks how the command line is parsed. For the document, the tables and the markdown
 * rows are each reduced to a set of usage strings, and the sets are compared. The help test runs
 * the game through HeadlessProcess and searches its output by position, while the parse tests call
 * CommandLine::Parse directly and look at either the error text or the filled fields.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessProcess.h"
#include "app/ScriptCommand.h"

namespace eg {
namespace {

// The path climbs two folders from the test data to reach docs. A file that cannot be opened gives
// an empty string rather than an error, which is why the caller asserts that the text is not
// empty.
std::string ReadDoc(const std::string& name) {
  std::ifstream in(std::string(EG_TEST_DATA_DIR) + "/../../docs/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code spans in the first cell of every row of the table whose header
// row starts with "| header |", with "\|" read as "|".
std::set<std::string> FirstColumnSpans(const std::string& doc, const std::string& header) {
  std::set<std::string> spans;
  std::istringstream in(doc);
  std::string line;
  // Reads up to and including the header row; rfind with position 0 is a starts-with test. If no
  // such header exists the stream runs dry, the later reads fail too, and the result is an empty
  // set.
  while (std::getline(in, line) && line.rfind("| " + header + " |", 0) != 0) {
  }
  std::getline(in, line);  // the |---| row
  while (std::getline(in, line) && line.rfind("|", 0) == 0) {
    std::string cell;
    // Starts past the leading bar and stops at the first bare one. For an escaped bar the extra
    // step skips the backslash, so the bar itself is appended and cannot end the cell: `on\|off`
    // becomes `on|off`.
    for (size_t i = 1; i < line.size() && line[i] != '|'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') ++i;
      cell += line[i];
    }
    // Backticks are taken in pairs, so a cell holding `-a`, `-b` yields two spans. A last backtick
    // without a partner ends the search.
    for (size_t open = cell.find('`'); open != std::string::npos;) {
      const size_t close = cell.find('`', open + 1);
      if (close == std::string::npos) break;
      spans.insert(cell.substr(open + 1, close - open - 1));
      open = cell.find('`', close + 1);
    }
  }
  return spans;
}

std::set<std::string> OptionUsages() {
  std::set<std::string> usages;
  for (const CommandLine::Option& option : CommandLine::Options()) usages.insert(option.Usage());
  return usages;
}

std::set<std::string> CommandUsages() {
  std::set<std::string> usages;
  for (const ScriptCommand& command : ScriptCommand::Table())
    usages.insert(std::string(command.usage));
  return usages;
}

// Equality of the sets fails in both directions: for a row without a table entry and for an entry
// without a row. The order of the rows does not matter.
TEST(CommandTables, TheHeadlessDocListsEveryOptionAndCommandWithItsUsageAndNothingElse) {
  const std::string doc = ReadDoc("headless.md");
  ASSERT_FALSE(doc.empty());
  EXPECT_EQ(FirstColumnSpans(doc, "option"), OptionUsages());
  EXPECT_EQ(FirstColumnSpans(doc, "command"), CommandUsages());
}

TEST(CommandTables, HelpPrintsTheOptionsAsBeforeThenEveryScriptCommand) {
  HeadlessProcess process;
  const auto run = process.Run(0, "", true, "--help");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The options' lines read as they always have.
  EXPECT_EQ(
      run.out.rfind("usage: endless-gambit [options]\n"
                    "  --headless          run without a window, at a fixed step\n"
                    "  --seed N            seed of the random numbers\n"
                    "  --data-dir DIR      the persistent data folder (preferences, saved game)\n",
                    0),
      0u)
      << run.out;
  // This position splits the help text: options must appear before it, and commands are searched
  // for from it onwards.
  const size_t commands = run.out.find("script commands");
  ASSERT_NE(commands, std::string::npos) << run.out;
  for (const CommandLine::Option& option : CommandLine::Options()) {
    // The newline and two spaces tie the match to the start of a listed line, so a usage quoted
    // inside some other help text does not count. A missing option gives npos, which is not below
    // commands, so the next check fails.
    const size_t at = run.out.find("\n  " + option.Usage());
    EXPECT_LT(at, commands) << option.name;
    EXPECT_NE(run.out.find(std::string(option.help), at), std::string::npos) << option.name;
  }
  for (const ScriptCommand& command : ScriptCommand::Table()) {
    const size_t at = run.out.find("\n  " + std::string(command.usage), commands);
    EXPECT_NE(at, std::string::npos) << command.name;
    EXPECT_NE(run.out.find(std::string(command.summary), at), std::string::npos) << command.name;
  }
}

TEST(CommandTables, EveryScriptCommandHasOneRowWithAUsageThatStartsWithItsName) {
  std::set<std::string_view> names;
  for (const ScriptCommand& command : ScriptCommand::Table()) {
    EXPECT_TRUE(names.insert(command.name).second) << command.name << " twice";
    // The added space makes the name match as a whole word: a usage of "scores N" would not do for
    // a command named "score".
    EXPECT_TRUE(command.usage == command.name ||
                command.usage.starts_with(std::string(command.name) + " "))
        << command.usage;
    // Addresses are compared, so Find must hand back the table's own row and not an equal copy.
    EXPECT_EQ(ScriptCommand::Find(command.name), &command);
  }
  EXPECT_EQ(ScriptCommand::Find("fly"), nullptr);
}

TEST(CommandLineParse, BadArgumentsAreNamedAsBefore) {
  // Each case must produce its message word for word. Several sit just past a limit:
  // 18446744073709551616 is 2^64, one more than 64 bits hold, and 1000000001 is one frame too
  // many. With a step of 0.0001, 200000 seconds come to 2000000000 frames, so the limit depends on
  // both options together.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--seed", "1.5"}, "--seed needs a whole number"},
      {{"--screen", "10x"}, "--screen needs WxH"},
      {{"--seed", "1e30"}, "--seed needs a whole number"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
      {{"--step", "2"}, "--step needs seconds from 0.0001 to 1"},
      {{"--step", "1e-300"}, "--step needs seconds from 0.0001 to 1"},
      {{"--seconds", "1e18"}, "--seconds asks for more than 1000000000 frames"},
      {{"--step", "0.0001", "--seconds", "200000"},
       "--seconds asks for more than 1000000000 frames"},
      {{"--frames", "1000000001"}, "--frames asks for more than 1000000000 frames"},
      {{"--frames", "2147483647"}, "--frames asks for more than 1000000000 frames"},
      {{"--culture", "xx-YY"}, "unknown culture xx-YY"},
      {{"--frames", "3", "--seconds", "1"}, "give --frames or --seconds, not both"},
      {{"--headless", "fast"}, "unknown option fast"},
      {{"--headless", "--record", "run.json"}, "--record needs --autoplay"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, error).has_value()) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLineParse, SwitchesAndValuesLandInTheirFields) {
  std::string error;
  const auto line = CommandLine::Parse({"-h", "--headless", "--seed", "7", "--screen", "800x600",
                                        "--seconds", "2.5", "--check-spawns", "my table"},
                                       error);
  ASSERT_TRUE(line.has_value()) << error;
  EXPECT_TRUE(line->help);
  EXPECT_TRUE(line->headless);
  EXPECT_EQ(line->seed, 7u);
  EXPECT_TRUE(line->seedGiven);
  EXPECT_EQ(line->screenWidth, 800);
  EXPECT_EQ(line->screenHeight, 600);
  // 2.5 seconds make 150 frames, so without --step a second counts as 60 frames.
  EXPECT_EQ(line->FramesToRun(), 150);
  // Seeds are integers: two beyond 2^53 stay two seeds.
  const auto big = CommandLine::Parse({"--seed", "18446744073709551615"}, error);
  const auto bigger = CommandLine::Parse({"--seed", "9007199254740993"}, error);
  ASSERT_TRUE(big && bigger) << error;
  EXPECT_EQ(big->seed, 18446744073709551615ull);
  // 9007199254740993 is 2^53 + 1, which a double would round to an even neighbour; an exact match
  // shows the seed never passed through one.
  EXPECT_EQ(bigger->seed, 9007199254740993ull);
  EXPECT_EQ(line->checkSpawns, "my table");
  EXPECT_FALSE(line->autoplay);
}

}  // namespace
}  // namespace eg
