#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::json;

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

int Sum(const json& tally) {
  int sum = 0;
  for (const auto& [name, count] : tally.items()) sum += count.get<int>();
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
  EXPECT_TRUE(test::ReadJson(first.record.substr(0, first.record.size() - 1)).has_value());
  // Every seed is written as given, past 2^63 too.
  const RecordedRun big = Record(process, 18446744073709551615ull, 1);
  ASSERT_EQ(big.result.exitCode, 0) << big.result.err;
  EXPECT_TRUE(big.record.starts_with("{\"seed\":18446744073709551615,")) << big.record;
}

// A run the king is lost in (seed 71 loses it at about 650 s of game time),
// checked against the summary line and against itself.
TEST(RunRecord, TheRecordAgreesWithTheSummaryTheShopAndItself) {
  HeadlessProcess process;
  const RecordedRun run = Record(process, 71, 900);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  const auto parsed = test::ReadJson(run.record.substr(0, run.record.size() - 1));
  ASSERT_TRUE(parsed.has_value()) << run.record;
  const json& r = *parsed;
  ASSERT_EQ(run.summary.at("end"), "king-lost") << "seed 71 no longer loses its king; pick another";
  EXPECT_EQ(r.at("end").get<std::string>(), "king-lost");
  EXPECT_EQ(r.at("seed").get<int>(), 71);
  EXPECT_EQ(r.at("score").get<int>(), std::stoi(run.summary.at("score")));
  EXPECT_EQ(r.at("frames").get<int>(), std::stol(run.summary.at("frames")));
  EXPECT_EQ(r.at("deepestRow").get<int>(), std::stoi(run.summary.at("deepestRow")));

  // The king's taker, at the run's last score, in the band of that score.
  const json& taken = r.at("kingTaken");
  ASSERT_TRUE(taken.is_object());
  EXPECT_EQ(taken.at("score").get<int>(), r.at("score").get<int>());
  EXPECT_EQ(taken.at("band").get<int>(), r.at("band").get<int>());
  EXPECT_NE(taken.at("by").get<std::string>(), "none");
  ASSERT_EQ(taken.at("from").size(), 2u);
  EXPECT_TRUE(taken.at("from")[0].get<int>() != 0 || taken.at("from")[1].get<int>() != 0) << "it set out elsewhere";
  const json& tops = r.at("bandTops");
  ASSERT_GT(tops.size(), size_t(r.at("band").get<int>()));
  EXPECT_LE(r.at("score").get<int>(), tops[size_t(r.at("band").get<int>())].get<int>());
  if (r.at("band").get<int>() > 0) {
    EXPECT_GT(r.at("score").get<int>(), tops[size_t(r.at("band").get<int>()) - 1].get<int>());
  }

  // The score over time climbs, one sample each 10 s while the run lasted;
  // a checkpoint for every hundred reached, in order.
  const json& series = r.at("scoreOverTime");
  EXPECT_EQ(series.size(), size_t(r.at("gameSeconds").get<double>() / r.at("sampleSeconds").get<double>()));
  for (size_t i = 1; i < series.size(); ++i)
    EXPECT_GE(series[i].get<int>(), series[i - 1].get<int>());
  EXPECT_LE(series[series.size() - 1].get<int>(), r.at("score").get<int>());
  const json& checkpoints = r.at("checkpointSeconds");
  EXPECT_EQ(checkpoints.size(), size_t(r.at("score").get<int>() / 100));
  for (size_t i = 1; i < checkpoints.size(); ++i)
    EXPECT_GT(checkpoints[i].get<double>(), checkpoints[i - 1].get<double>());

  // What the shop took is what was bought at its prices; a fresh run holds
  // what it earned less what it spent.
  const std::map<std::string, int> prices = ShopPrices();
  int white = 0, dark = 0;
  for (const auto& [kind, count] : r.at("items").at("bought").items())
    (kind == "Gold" ? dark : white) += prices.at(kind) * count.get<int>();
  EXPECT_GT(white, 0);
  EXPECT_EQ(r.at("whitePoints").at("spent").get<int>(), white);
  EXPECT_EQ(r.at("darkPoints").at("spent").get<int>(), dark);
  for (const char* currency : {"whitePoints", "darkPoints"}) {
    const json& c = r.at(currency);
    EXPECT_EQ(c.at("held").get<int>(), c.at("earned").get<int>() - c.at("spent").get<int>()) << currency;
  }
  // Each prize is a win; an icon is used once at most, and only by a drag.
  EXPECT_EQ(Sum(r.at("items").at("won")), int(r.at("wheelPrizes").size()));
  EXPECT_LE(int(r.at("wheelPrizes").size()), r.at("spins").get<int>());
  EXPECT_GT(Sum(r.at("items").at("used")), 0);
  EXPECT_LE(Sum(r.at("items").at("used")), std::stoi(run.summary.at("itemsUsed")));
  // The pieces lost, of both kinds, are the summary's.
  EXPECT_EQ(Sum(r.at("piecesLost")) + Sum(r.at("piecesLeftBehind")),
            std::stoi(run.summary.at("piecesLost")));
  EXPECT_EQ(r.at("ads").at("interstitials").get<int>() + r.at("ads").at("rewarded").get<int>(),
            std::stoi(run.summary.at("ads")));
  EXPECT_EQ(r.at("darkPrices").at("RemoveAds").get<int>(), 30);
  EXPECT_GT(r.at("darkPrices").at("RoyalPieces").get<int>(), 0);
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
