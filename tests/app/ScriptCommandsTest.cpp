/*
 * Pins how the script runner answers good and bad input, down to the wording of its messages.
 * Misused commands must stop the run with exit code 2 and an error that names the script line,
 * while a broken spawn table is only reported and the run goes on. Most tests hand script text to
 * HeadlessProcess; the one about unreadable scripts starts the binary itself, because there the
 * script's path is what is tested.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <utility>
#include <string>

#include "app/HeadlessProcess.h"

namespace eg {
namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each command's misuse, with the reason it has always given: the count, the
// usage, a text of its own, or what its handler found wrong.
TEST(ScriptCommands, AMisusedLineStopsTheRunWithItsReasonAndTheLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"fly away\n", "line 1: unknown command: fly away"},
      {"wait 1 2\n", "line 1: \"wait\" takes 1 argument(s): wait 1 2"},
      {"wait 1,5\n", "line 1: bad seconds: wait 1,5"},
      {"frames -2\n", "line 1: bad frame count: frames -2"},
      {"prefs-clear now\n", "line 1: \"prefs-clear\" takes 0 argument(s): prefs-clear now"},
      {"pref-string\n", "line 1: \"pref-string\" takes a key and a value: pref-string"},
      {"pref-int A x\n", "line 1: bad integer: pref-int A x"},
      {"file-put a/b\nend-file\n", "line 1: not a plain file name: file-put a/b"},
      {"# no end\nfile-put x.txt\nsome line\n",
       "line 2: no \"end-file\" line after it: file-put x.txt"},
      {"load Nowhere\n", "line 1: no such scene: load Nowhere"},
      {"culture xx-YY\n", "line 1: unknown culture: culture xx-YY"},
      {"spawns /nonexistent/spawns\n",
       "line 1: cannot read the file (no such file): spawns /nonexistent/spawns"},
      // Only regular files, and only so much of them: no folder read as an
      // empty table, no /dev/zero read for ever.
      {"spawns /tmp\n", "line 1: cannot read the file (a folder, not a file): spawns /tmp"},
      {"spawns /dev/zero\n", "line 1: cannot read the file (not a regular file): spawns /dev/zero"},
      // Numbers from outside are range-checked before they become frames or cells.
      {"wait 1e300\n", "line 1: more than 1000000000 frames: wait 1e300"},
      {"load Game\npiece queen 1 2147483647 2147483647\n",
       "line 2: the cell (2147483647, 2147483647) is outside the board: columns 0-7, rows 0-20: "
       "piece queen 1 2147483647 2147483647"},
      {"load Game\npiece rook 0 8 3\n",
       "line 2: the cell (8, 3) is outside the board: columns 0-7, rows 0-20: piece rook 0 8 3"},
      {"load Game\nitem Gold 5 3 -1\n",
       "line 2: the cell (3, -1) is outside the board: columns 0-7, rows 0-20: item Gold 5 3 -1"},
      {"load Game\npiece rook 0 3 4 1e300 1\n",
       "line 2: expected \"piece TYPE TEAM X Y [MOVETIME WAITTIME]\": piece rook 0 3 4 1e300 1"},
      {"press screen 1e300 5\n", "line 1: expected \"press world|screen X Y\": press screen 1e300 5"},
      {"press world 1\n", "line 1: expected \"press world|screen X Y\": press world 1"},
      {"release world 1,5 2\n",
       "line 1: expected \"release world|screen X Y\": release world 1,5 2"},
      {"move sky 1 2\n", "line 1: expected \"world\" or \"screen\": move sky 1 2"},
      {"drag world 1 2 3 4 0\n",
       "line 1: expected \"drag world|screen X1 Y1 X2 Y2 [STEPS]\": drag world 1 2 3 4 0"},
      {"click Nothing\n", "line 1: no active UI element of that name: click Nothing"},
      {"piece rook 0 3 4 1\n",
       "line 1: expected \"piece TYPE TEAM X Y [MOVETIME WAITTIME]\": piece rook 0 3 4 1"},
      {"piece rook 0 3 4\n", "line 1: no board in this scene: piece rook 0 3 4"},
      {"item 40 5 1 2\n", "line 1: expected \"item KIND AMOUNT X Y\": item 40 5 1 2"},
      {"clear-pieces\n", "line 1: no board in this scene: clear-pieces"},
      {"ai start now\n", "line 1: expected \"ai start\" or \"ai stop\": ai start now"},
      {"ai start\n", "line 1: no opponent in this scene: ai start"},
      {"dump now\n", "line 1: \"dump\" takes 0 argument(s): dump now"},
  };
  HeadlessProcess process;
  for (const auto& c : cases) {
    const auto run = process.Run(1, c.script);
    EXPECT_EQ(run.exitCode, 2) << c.script;
    // The newline at the end makes the message match up to the end of its line, so extra text
    // after it would fail the test.
    EXPECT_TRUE(Has(run.err, std::string("script.txt: ") + c.message + "\n")) << run.err;
  }
}

// A folder read as an empty script would "succeed"; a device would never end.
TEST(ScriptCommands, AScriptThatIsNoRegularFileIsRefused) {
  for (const auto& [path, why] : {std::pair{"/tmp", "a folder, not a file"},
                                  std::pair{"/dev/zero", "not a regular file"}}) {
    // The quotes keep a binary path with spaces in one piece. The pipe carries standard output
    // only, so the error stream is redirected into it.
    const std::string command = std::string("'") + EG_BINARY + "' --headless --script " + path + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
    // pclose waits for the program and returns a wait status, not the exit code itself, which
    // WEXITSTATUS extracts.
    const int status = ::pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2) << said;
    // Compares the whole output, so the refusal must be all that the program prints.
    EXPECT_EQ(said, std::string("the script ") + path + ": cannot be read (" + why + ")\n");
  }
}

// Between file-put and end-file nothing is interpreted: leading blanks, empty lines and lines
// starting with # are kept. Printing a file that does not exist is no error and gives null for its
// lines.
TEST(ScriptCommands, FilePutWritesItsLinesAsWrittenAndFilePrintReadsThemBack) {
  HeadlessProcess process;
  const auto run = process.Run(1,
                               "file-put notes.txt\n"
                               "  two blanks, then \"quotes\"\n"
                               "\n"
                               "# not a comment here\n"
                               "end-file\n"
                               "file-print notes.txt\n"
                               "file-print missing.txt\n"
                               "pref-string Greeting  hello  world \n"
                               "pref-string Empty\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(
      lines[0],
      R"({"file":"notes.txt","lines":["  two blanks, then \"quotes\"","","# not a comment here"]})");
  EXPECT_EQ(lines[1], R"({"file":"missing.txt","lines":null})");
  // Only the one space after the key separates it from the value, so the second space before hello
  // and the one after world are kept. A key without a value stores an empty string, whereas
  // pref-string with no key at all is refused.
  EXPECT_TRUE(Has(lines[2], R"("Empty":"","Greeting":" hello  world ")")) << lines[2];
}

TEST(ScriptCommands, SpawnsGivesTheBoardItsTableFromAFile) {
  HeadlessProcess process;
  const auto table = process.DataDir().parent_path() / "broken-spawns";
  // The temporary stream is closed at the end of this statement, so the table is completely
  // written before the program reads it. Its second line holds a word where a number belongs.
  std::ofstream(table, std::ios::binary) << "RGBA(1.000, 1.000, 1.000, 1.000)\nmany\n";
  const auto run = process.Run(1, "spawns " + table.string() + "\nload Game\nframes 1\ndump\n");
  // The bad table does not stop the run: the game still loads and the dump is made.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The backslashes are part of the expected text, since the message is printed inside a JSON
  // string where quotes are escaped.
  EXPECT_TRUE(Has(run.out, R"(spawns: line 2: expected a decimal number, found \"many\")"))
      << run.out;
}

}  // namespace
}  // namespace eg
