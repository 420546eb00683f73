#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"
#include "support/Files.h"
#include "support/OpeningWalk.h"

namespace eg {
namespace {

using test::json;
using test::ReadText;

// The parts of a dump that say how the game played: what stands where, the
// score and the currencies, and the view. Presentation (UI, sounds, log) is
// left out, so a new panel does not change a signature but a change of play
// does.
constexpr const char* kPlayKeys[] = {"scene",       "frame",      "time",          "score",
                                     "whitePoints", "darkPoints", "yDisplacement", "tiles",
                                     "pieces",      "items",      "camera"};

constexpr const char* kSignatureFile = EG_TEST_DATA_DIR "/play-signatures.txt";

// Every number as a double, keys in order: the form the pinned signatures
// were first taken in.
void Canonical(const json& v, std::string& out) {
  if (v.is_null()) {
    out += "null";
  } else if (v.is_boolean()) {
    out += v.get<bool>() ? "true" : "false";
  } else if (v.is_number()) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.get<double>()).ptr;
    out.append(buffer, end);
  } else if (v.is_string()) {
    out += '"' + v.get<std::string>() + '"';
  } else if (v.is_array()) {
    out += '[';
    for (const json& item : v) Canonical(item, out), out += ',';
    out += ']';
  } else {
    out += '{';
    for (const auto& [key, value] : v.items()) out += key + ':', Canonical(value, out), out += ',';
    out += '}';
  }
}

// A key a dump does not have (no board in the menu) signs as null.
const json& Field(const json& dump, const char* key) {
  static const json kAbsent;
  const auto it = dump.find(key);
  return it == dump.end() ? kAbsent : *it;
}

uint64_t Fnv1a(const std::string& text, uint64_t hash = 14695981039346656037ull) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string Hex(uint64_t v) {
  std::ostringstream s;
  s << std::hex << v;
  return s.str();
}

struct SignedRun {
  const char* name;
  uint64_t seed;
  std::string script;
  std::string args;
};

std::string DumpEvery(int seconds, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "wait " + std::to_string(seconds) + "\ndump\n";
  return script;
}

const std::string kOpening = std::string(test::kOpeningWalk) + R"(wait 3
drag world 4 5 4 6
wait 4
dump
)";

std::map<std::string, std::string> ReadSignatures() {
  std::map<std::string, std::string> out;
  std::istringstream in(ReadText(kSignatureFile));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, hash;
    fields >> name >> hash;
    out[name] = hash;
  }
  return out;
}

// Pinned signatures of a few seeded runs: a change that alters play, however
// slightly, shows up here. When play is meant to change, run the test with
// EG_UPDATE_SIGNATURES=1 to write the new ones, and say why in the commit.
TEST(PlaySignature, SeededRunsPlayAsPinned) {
  const std::vector<SignedRun> runs = {
      {"opening", 7, kOpening, ""},
      {"scripted-game", 3, ReadText(EG_TEST_DATA_DIR "/scripted_game.txt"), ""},
      {"autoplay-phone", 1, DumpEvery(10, 12), "--autoplay"},
      {"autoplay-tablet", 2, DumpEvery(10, 12), "--autoplay --screen 1536x2048"},
  };
  const bool update = std::getenv("EG_UPDATE_SIGNATURES") != nullptr;
  const std::map<std::string, std::string> pinned = ReadSignatures();
  std::string written =
      "# Play signatures of seeded headless runs (see tests/app/PlaySignatureTest.cpp).\n"
      "# Update only with a commit that says why play changed.\n";
  HeadlessProcess process;
  for (const SignedRun& run : runs) {
    const HeadlessProcess::Result result = process.Run(run.seed, run.script, true, run.args);
    ASSERT_EQ(result.exitCode, 0) << run.name << ": " << result.err;
    uint64_t hash = Fnv1a("");
    int dumps = 0;
    for (const std::string& line : result.Lines()) {
      const auto dump = test::ReadJson(line);
      if (!dump || !dump->contains("scene")) continue;  // the autoplay summary
      std::string play;
      for (const char* key : kPlayKeys)
        play += std::string(key) + '=', Canonical(Field(*dump, key), play);
      hash = Fnv1a(play, hash);
      ++dumps;
    }
    ASSERT_GT(dumps, 1) << run.name;
    written += std::string(run.name) + " " + Hex(hash) + "\n";
    if (!update) {
      const auto it = pinned.find(run.name);
      ASSERT_NE(it, pinned.end()) << run.name << " has no pinned signature";
      EXPECT_EQ(Hex(hash), it->second) << run.name << " played differently from its pinned run";
    }
  }
  if (update) std::ofstream(kSignatureFile, std::ios::binary) << written;
}

}  // namespace
}  // namespace eg
