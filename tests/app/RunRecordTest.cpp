#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/HeadlessProcess.h"
#include "support/Json.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::Json;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct RecordedRun {
  HeadlessProcess::Result result;
  std::string record;  // the file's bytes
  std::map<std::string, std::string> summary;
};

// A fresh autoplay run of seconds of game time, recorded to a file of its own.
RecordedRun Record(HeadlessProcess& process, uint64_t seed, int seconds,
                   const std::string& script = "") {
  const fs::path file = process.DataDir().parent_path() / "record.json";
  fs::remove(file);
  RecordedRun run;
  run.result = process.Run(seed, script, true,
                           "--autoplay --seconds " + std::to_string(seconds) + " --record '" +
                               file.string() + "'");
  run.record = ReadText(file);
  for (const std::string& line : run.result.Lines()) {
    if (!line.starts_with("autoplay ")) continue;
    std::istringstream words(line.substr(9));
    for (std::string w; words >> w;)
      if (const auto eq = w.find('='); eq != std::string::npos)
        run.summary[w.substr(0, eq)] = w.substr(eq + 1);
  }
  return run;
}

// The shop's prices by kind, as resources/shop sets them.
std::map<std::string, int> ShopPrices() {
  std::map<std::string, int> prices;
  std::istringstream lines(ReadText(fs::path(EG_RESOURCE_DIR) / "shop"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word, kind;
    int cost = 0;
    if (words >> word >> kind >> cost && word == "offer") prices[kind] = cost;
  }
  return prices;
}

int Sum(const Json& tally) {
  int sum = 0;
  for (const auto& [name, count] : tally.fields) sum += count.Int();
  return sum;
}

TEST(RunRecord, ASeededRunWritesTheSameBytesEveryTime) {
  HeadlessProcess process;
  const RecordedRun first = Record(process, 2, 240);
  const RecordedRun second = Record(process, 2, 240);
  ASSERT_EQ(first.result.exitCode, 0) << first.result.err;
  ASSERT_FALSE(first.record.empty());
  EXPECT_EQ(first.record, second.record);
  // One line, whole.
  EXPECT_EQ(first.record.find('\n'), first.record.size() - 1);
  EXPECT_TRUE(Json::Parse(first.record.substr(0, first.record.size() - 1)).has_value());
  // Every seed is written as given, past 2^63 too.
  const RecordedRun big = Record(process, 18446744073709551615ull, 1);
  ASSERT_EQ(big.result.exitCode, 0) << big.result.err;
  EXPECT_TRUE(big.record.starts_with("{\"seed\":18446744073709551615,")) << big.record;
}

// A run the king is lost in (seed 77 loses it at about 390 s of game time),
// checked against the summary line and against itself.
TEST(RunRecord, TheRecordAgreesWithTheSummaryTheShopAndItself) {
  HeadlessProcess process;
  const RecordedRun run = Record(process, 77, 900);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  const auto parsed = Json::Parse(run.record.substr(0, run.record.size() - 1));
  ASSERT_TRUE(parsed.has_value()) << run.record;
  const Json& r = *parsed;
  ASSERT_EQ(run.summary.at("end"), "king-lost") << "seed 77 no longer loses its king; pick another";
  EXPECT_EQ(r["end"].text, "king-lost");
  EXPECT_EQ(r["seed"].Int(), 77);
  EXPECT_EQ(r["score"].Int(), std::stoi(run.summary.at("score")));
  EXPECT_EQ(r["frames"].Int(), std::stol(run.summary.at("frames")));
  EXPECT_EQ(r["deepestRow"].Int(), std::stoi(run.summary.at("deepestRow")));

  // The king's taker, at the run's last score, in the band of that score.
  const Json& taken = r["kingTaken"];
  ASSERT_EQ(taken.kind, Json::Kind::Object);
  EXPECT_EQ(taken["score"].Int(), r["score"].Int());
  EXPECT_EQ(taken["band"].Int(), r["band"].Int());
  EXPECT_NE(taken["by"].text, "none");
  ASSERT_EQ(taken["from"].size(), 2u);
  EXPECT_TRUE(taken["from"][0].Int() != 0 || taken["from"][1].Int() != 0) << "it set out elsewhere";
  const Json& tops = r["bandTops"];
  ASSERT_GT(tops.size(), size_t(r["band"].Int()));
  EXPECT_LE(r["score"].Int(), tops[size_t(r["band"].Int())].Int());
  if (r["band"].Int() > 0) {
    EXPECT_GT(r["score"].Int(), tops[size_t(r["band"].Int()) - 1].Int());
  }

  // The score over time climbs, one sample each 10 s while the run lasted;
  // a checkpoint for every hundred reached, in order.
  const Json& series = r["scoreOverTime"];
  EXPECT_EQ(series.size(), size_t(r["gameSeconds"].number / r["sampleSeconds"].number));
  for (size_t i = 1; i < series.size(); ++i) EXPECT_GE(series[i].Int(), series[i - 1].Int());
  EXPECT_LE(series[series.size() - 1].Int(), r["score"].Int());
  const Json& checkpoints = r["checkpointSeconds"];
  EXPECT_EQ(checkpoints.size(), size_t(r["score"].Int() / 100));
  for (size_t i = 1; i < checkpoints.size(); ++i)
    EXPECT_GT(checkpoints[i].number, checkpoints[i - 1].number);

  // What the shop took is what was bought at its prices; a fresh run holds
  // what it earned less what it spent.
  const std::map<std::string, int> prices = ShopPrices();
  int white = 0, dark = 0;
  for (const auto& [kind, count] : r["items"]["bought"].fields)
    (kind == "Gold" ? dark : white) += prices.at(kind) * count.Int();
  EXPECT_GT(white, 0);
  EXPECT_EQ(r["whitePoints"]["spent"].Int(), white);
  EXPECT_EQ(r["darkPoints"]["spent"].Int(), dark);
  for (const char* currency : {"whitePoints", "darkPoints"}) {
    const Json& c = r[currency];
    EXPECT_EQ(c["held"].Int(), c["earned"].Int() - c["spent"].Int()) << currency;
  }
  // Each prize is a win; an icon is used once at most, and only by a drag.
  EXPECT_EQ(Sum(r["items"]["won"]), int(r["wheelPrizes"].size()));
  EXPECT_LE(int(r["wheelPrizes"].size()), r["spins"].Int());
  EXPECT_GT(Sum(r["items"]["used"]), 0);
  EXPECT_LE(Sum(r["items"]["used"]), std::stoi(run.summary.at("itemsUsed")));
  // The pieces lost, of both kinds, are the summary's.
  EXPECT_EQ(Sum(r["piecesLost"]) + Sum(r["piecesLeftBehind"]),
            std::stoi(run.summary.at("piecesLost")));
  EXPECT_EQ(r["ads"]["interstitials"].Int() + r["ads"]["rewarded"].Int(),
            std::stoi(run.summary.at("ads")));
  EXPECT_EQ(r["darkPrices"]["RemoveAds"].Int(), 30);
  EXPECT_GT(r["darkPrices"]["RoyalPieces"].Int(), 0);
}

TEST(RunRecord, RecordingChangesNothingOfThePlay) {
  std::string dumps;
  for (int i = 0; i < 6; ++i) dumps += "wait 20\ndump\n";
  HeadlessProcess plain, recorded;
  const HeadlessProcess::Result without = plain.Run(3, dumps, true, "--autoplay");
  const RecordedRun with = Record(recorded, 3, 0, dumps);
  ASSERT_EQ(without.exitCode, 0) << without.err;
  ASSERT_EQ(with.result.exitCode, 0) << with.result.err;
  EXPECT_EQ(with.result.out, without.out);
  EXPECT_FALSE(with.record.empty());
}

TEST(RunRecord, ARecordThatCannotBeWrittenFailsTheRun) {
  HeadlessProcess process;
  const HeadlessProcess::Result run =
      process.Run(1, "", true, "--autoplay --seconds 1 --record /nonexistent-folder/run.json");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot write /nonexistent-folder/run.json"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace eg
