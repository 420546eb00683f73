// The item commands of the headless runner and the dump's item groups, run
// through the real binary.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

using test::json;

// The ad provider is set before the scene loads, and the board is cleared last, after the start
// button and the stop of the ai, so that a test adds its own pieces to it. The text ends in a
// newline because tests append their commands straight to it.
constexpr const char* kQuietStart =
    "ad-provider script\n"  // no house interstitial over the board
    "load Game\n"
    "wait 0.5\n"
    "click StartGameButton\n"
    "ai stop\n"
    "clear-pieces\n";

// The runner prints one dump per line, so element n belongs to the n-th dump command of the
// script.
std::vector<json> Dumps(const HeadlessProcess::Result& run) { return test::JsonLines(run.Lines()); }

// Keeps the bar's order, which matters as much as the kinds: the bar commands address an icon by
// its place.
std::vector<std::string> BarKinds(const json& dump) {
  std::vector<std::string> kinds;
  for (const json& icon : dump.at("bar")) kinds.push_back(icon.at("kind").get<std::string>());
  return kinds;
}

TEST(ItemScript, IconsAreDraggedOntoTheBoardAndBackOntoTheBarAndTheDumpFollows) {
  HeadlessProcess process;
  // Places count from 1. The bar starts as Boomb_M, FreezeBoots_S, CpAmazon; bar-drop-back 1 sends
  // the first icon to the end, so FreezeBoots_S is now icon 1 and is what bar-drag drops on cell
  // 3, 8. That leaves CpAmazon, Boomb_M, and bar-drag 2 then takes Boomb_M to cell 5, 4.
  const auto run = process.Run(1, std::string(kQuietStart) +
                                      "piece knight 1 3 8 1 1\n"
                                      "give Boomb_M 0\n"
                                      "give FreezeBoots_S 0\n"
                                      "give CpAmazon 0\n"
                                      "dump\n"
                                      "bar-drop-back 1\n"
                                      "bar-drag 1 3 8\n"
                                      "dump\n"
                                      "bar-drag 2 5 4\n"
                                      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<json> dumps = Dumps(run);
  // An assertion, because it leaves the test before the lines below could index past the last
  // dump.
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(BarKinds(dumps[0]), (std::vector<std::string>{"Boomb_M", "FreezeBoots_S", "CpAmazon"}));
  EXPECT_EQ(dumps[0].at("bar").at(0).at("code").get<int>(), 17);
  EXPECT_TRUE(dumps[0].at("bar").at(0).at("shown").get<bool>());

  const json& frozen = dumps[1];
  EXPECT_EQ(BarKinds(frozen), (std::vector<std::string>{"CpAmazon", "Boomb_M"}));
  ASSERT_EQ(frozen.at("effects").size(), 1u);
  const json& effect = frozen.at("effects").at(0);
  EXPECT_EQ(effect.at("kind").get<std::string>(), "modifier");
  EXPECT_EQ(effect.at("centre").at(0).get<int>(), 3);
  EXPECT_EQ(effect.at("centre").at(1).get<int>(), 8);
  // Side 3 around 3, 8 spans x 2 to 4 and y 7 to 9, with the knight in the middle as the one piece
  // changed.
  EXPECT_EQ(effect.at("side").get<int>(), 3);
  EXPECT_EQ(effect.at("field").get<std::string>(), "moveTime");
  EXPECT_FALSE(effect.at("warm").get<bool>());
  EXPECT_EQ(effect.at("changed").get<int>(), 1);
  EXPECT_GE(effect.at("sweeps").get<int>(), 1);
  for (const json& p : frozen.at("pieces"))
    if (p.at("type").get<std::string>() == "knight") {
      // The effect raises moveTime and leaves basicMoveTime alone. 1.3 has no exact binary form,
      // so it is compared as a float with a small tolerance; 1 is exact.
      EXPECT_FLOAT_EQ(float(p.at("moveTime").get<double>()), 1.3f);
      EXPECT_EQ(p.at("basicMoveTime").get<double>(), 1);
    }

  const json& placed = dumps[2];
  EXPECT_EQ(BarKinds(placed), (std::vector<std::string>{"CpAmazon"}))
      << "an effect kind is spent wherever it lands";
  // CpAmazon is still on the bar, so no amazon may stand on the board: giving an icon places no
  // piece.
  bool amazon = false;
  for (const json& p : placed.at("pieces"))
    amazon = amazon || p.at("type").get<std::string>() == "amazon";
  EXPECT_FALSE(amazon);
}

TEST(ItemScript, TheShopSellsThroughItsButtonsAndTheWheelSpinsToAForcedDraw) {
  HeadlessProcess process;
  // The fixture lies beside the data folder, because Run empties that folder by default and would
  // delete the file before the game could read it.
  const auto fixture = process.DataDir().parent_path() / "wheel.txt";
  std::ofstream(fixture) << "fantScores 0\nsector 5 Gold:11\nsector 100 CpRook:0\n";
  const auto run = process.Run(1, std::string(kQuietStart) +
                                      "give Gold 100\n"
                                      "shop open\n"
                                      "shop buy Boomb_S\n"
                                      "shop buy Boomb_S\n"
                                      "dump\n"
                                      "shop close\n"
                                      "wheel fixture " + fixture.string() + "\n"
                                      "give Roll 0\n"
                                      "wheel force 27\n"
                                      "wheel spin\n"
                                      "wait 1\n"
                                      "dump\n"
                                      "wait 3\n"
                                      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<json> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 3u);
  const json& shopping = dumps[0];
  EXPECT_TRUE(shopping.at("shop").at("shown").get<bool>());
  EXPECT_EQ(shopping.at("timeScale").get<double>(), 0);
  // 100 given, less two purchases at 15 each, leaves 70.
  EXPECT_EQ(shopping.at("whitePoints").get<int>(), 70);
  EXPECT_EQ(BarKinds(shopping), (std::vector<std::string>{"Boomb_S", "Boomb_S"}));
  const json& first = shopping.at("shop").at("offers").at(0);
  EXPECT_EQ(first.at("kind").get<std::string>(), "Boomb_S");
  EXPECT_EQ(first.at("costText").get<std::string>(), "15");
  EXPECT_EQ(first.at("currency").get<std::string>(), "whitePoints");
  // The flag fails the test when no Gold offer is listed; the checks inside the loop would
  // otherwise be skipped unnoticed.
  bool gold = false;
  for (const json& offer : shopping.at("shop").at("offers"))
    if (offer.at("kind").get<std::string>() == "Gold") {
      gold = true;
      EXPECT_EQ(offer.at("currency").get<std::string>(), "darkPoints");
      EXPECT_EQ(offer.at("amountText").get<std::string>(), "+100");
    }
  EXPECT_TRUE(gold);

  // One second into the spin the wheel is turning, takes no input and has no prize yet; three
  // seconds later it is hidden and the prize is set.
  const json& spinning = dumps[1].at("wheel");
  EXPECT_TRUE(spinning.at("shown").get<bool>());
  EXPECT_TRUE(spinning.at("spinning").get<bool>());
  EXPECT_FALSE(spinning.at("interactable").get<bool>());
  EXPECT_GT(spinning.at("angle").get<double>(), 0);
  EXPECT_TRUE(spinning.at("prize").is_null());
  EXPECT_EQ(spinning.at("sectors").get<int>(), 2);

  const json& after = dumps[2];
  EXPECT_FALSE(after.at("wheel").at("shown").get<bool>());
  // The forced 27 lands on the fixture's second sector, and its prize joins the bar behind the two
  // bought icons.
  EXPECT_EQ(after.at("wheel").at("prize").at("kind").get<std::string>(), "CpRook");
  EXPECT_EQ(after.at("wheel").at("prize").at("stop").get<int>(), 8);
  EXPECT_EQ(BarKinds(after), (std::vector<std::string>{"Boomb_S", "Boomb_S", "CpRook"}));
}

TEST(ItemScript, AMisusedItemCommandStopsTheRunWithItsReason) {
  // The cases also pin which check comes first. Without a scene, "bar-drag 1 x 4" gets the syntax
  // message and not the missing bar; on an empty bar, place 0 is refused for its range; and "wheel
  // force 360" is refused for its range although the wheel is not shown.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"bar-drag 1 3 4\n", "line 1: no item bar in this scene: bar-drag 1 3 4"},
      {"load Game\nframes 1\nbar-drag 1 3 4\n", "line 3: the bar holds 0 icon(s): bar-drag 1 3 4"},
      {"load Game\nframes 1\nbar-drop-back 0\n", "line 3: K is a whole number from 1: bar-drop-back 0"},
      {"bar-drag 1 x 4\n", "line 1: expected \"bar-drag K X Y\": bar-drag 1 x 4"},
      {"shop open\n", "line 1: no game in this scene: shop open"},
      {"load Game\nframes 1\nshop buy Gold\n", "line 3: the shop is not open: shop buy Gold"},
      {"load Game\nframes 1\nshop open\nshop buy CpQueen\n",
       "line 4: the shop has no offer of that kind: shop buy CpQueen"},
      {"load Game\nframes 1\nshop sell\n", "line 3: expected \"shop open|close|buy KIND\": shop sell"},
      {"load Game\nframes 1\nwheel spin\n", "line 3: the wheel is not shown: wheel spin"},
      {"load Game\nframes 1\nwheel force 360\n",
       "line 3: R is a whole number from 0 to 359: wheel force 360"},
      {"wheel fixture /nonexistent/wheel\n",
       "line 1: cannot read the file: wheel fixture /nonexistent/wheel"},
      {"give Dragon 1\n", "line 1: expected \"give KIND AMOUNT\": give Dragon 1"},
  };
  HeadlessProcess process;
  for (const auto& c : cases) {
    const auto run = process.Run(1, c.script);
    EXPECT_EQ(run.exitCode, 2) << c.script;
    // The file name in front and the newline behind pin the whole message, so extra text after the
    // echoed command would fail too.
    EXPECT_NE(run.err.find(std::string("script.txt: ") + c.message + "\n"), std::string::npos)
        << run.err;
  }
}

TEST(ItemScript, ABrokenWheelFixtureIsRefusedWithItsLine) {
  HeadlessProcess process;
  const auto fixture = process.DataDir().parent_path() / "wheel.txt";
  std::ofstream(fixture) << "fantScores 2\nsector 50 Gold:1\n";
  const auto run = process.Run(1, "wheel fixture " + fixture.string() + "\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("bad wheel fixture: line 2: a sector needs one prize per band: 2"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace eg
