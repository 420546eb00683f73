/*
 * Pins down what the game keeps in its preferences: the key names, the type each value is stored
 * with, and what the readers make of absent, odd or wrongly typed values. Values are put into the
 * store before StartGame, because the start is what reads them. The result is then looked for in
 * the running game, such as the music, the score or the king's sprite, and in the raw store
 * through Stored. Store and Shown carry optional values in and out, with nullopt standing for a
 * key that was never written.
 */
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "board/King.h"
#include "flow/GameManager.h"
#include "flow/PrefKeys.h"
#include "platform/AudioSource.h"
#include "platform/PlayerPrefs.h"
#include "platform/SpriteRenderer.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using Value = PlayerPrefs::Value;

// The stored value of a key, with its type, or nothing.
std::optional<Value> Stored(TestGame& game, const std::string& key) {
  // Looks into the whole map instead of asking a typed getter, which would give a default and so
  // hide both a missing key and a value of the wrong type.
  const auto& all = game.engine().prefs.All();
  const auto it = all.find(key);
  if (it == all.end()) return std::nullopt;
  return it->second;
}

// The key names are what other installs have on disk: a typo would lose them.
TEST(PrefKeys, TheKeysAndFlagTextsAreTheStoredOnes) {
  // The literals are spelled out on purpose: comparing a constant with itself would let a changed
  // name pass.
  EXPECT_STREQ(prefs::kBackgroundAudio, "BackgroundAudio");
  EXPECT_STREQ(prefs::kAdsEnabled, "AdsEnabled");
  EXPECT_STREQ(prefs::kLastScore, "LastScore");
  EXPECT_STREQ(prefs::kDarkPoints, "DarkPoints");
  EXPECT_STREQ(prefs::kAvailableSuffix, "_AVAILABLE");
  EXPECT_STREQ(prefs::kTrue, "True");
  EXPECT_STREQ(prefs::kFalse, "False");
}

TEST(PrefKeys, AFreshInstallReadsEveryDefault) {
  TestGame game;
  game.StartGame();
  GameManager& gm = game.manager();
  EXPECT_EQ(gm.audioSource->State(), MusicState::Paused);  // "BackgroundAudio" "False"
  EXPECT_TRUE(gm.Ads());                                     // "AdsEnabled" "True"
  EXPECT_EQ(gm.Score(), 0);                                  // "LastScore" 0
  EXPECT_TRUE(gm.StartGameUI->ActiveSelf());                 // ... a fresh start
  EXPECT_EQ(gm.DarkPoints(), 0);                             // "DarkPoints" 0
  EXPECT_EQ(game.king().SpRenderer->sprite, "piece:classic:light:king");  // no skin chosen
  // Reading writes nothing but the currency the start sets back.
  EXPECT_EQ(Stored(game, "DarkPoints"), std::optional<Value>(int32_t(0)));
  EXPECT_FALSE(Stored(game, "BackgroundAudio"));
  EXPECT_FALSE(Stored(game, "AdsEnabled"));
  EXPECT_FALSE(Stored(game, "LastScore"));
  // The count also catches a write under a key that is not named above.
  EXPECT_EQ(game.engine().prefs.All().size(), 1u);
}

enum class Reader { Music, Ads, Skin };

// Answers through what the player would notice, not through the stored text: music playing, ads
// on, or the king drawn from the royal set.
bool Read(TestGame& game, Reader reader) {
  switch (reader) {
    case Reader::Music: return game.manager().audioSource->IsPlaying();
    case Reader::Ads: return game.manager().Ads();
    case Reader::Skin: return game.king().SpRenderer->sprite == "piece:royal:light:king";
  }
  return false;
}

// Keeps the type of the value, text or integer, and leaves the key absent for nullopt, so a case
// can tell "never written" from "written empty".
void Store(PlayerPrefs& store, const std::string& key, const std::optional<Value>& v) {
  if (!v) return;
  if (const auto* s = std::get_if<std::string>(&*v))
    store.SetString(key, *s);
  else
    store.SetInt(key, std::get<int32_t>(*v));
}

// Text is shown in quotes, so a failure tells the text "1" from the integer 1.
std::string Shown(const std::optional<Value>& v) {
  if (!v) return "(none)";
  if (const auto* s = std::get_if<std::string>(&*v)) return "\"" + *s + "\"";
  return std::to_string(std::get<int32_t>(*v));
}

// Each flag reader compares with one literal; everything else counts as the
// other answer, and a value of the wrong type reads as the default.
TEST(PrefKeys, FlagsAreComparedWithOneLiteralEach) {
  struct Case {
    Reader reader;
    const char* key;
    std::optional<Value> stored;
    bool expected;
  };
  // The default and the "other answer" differ for ads: the integer 0 has the wrong type and falls
  // back to the default, on, while the text "maybe" is read, does not match and means off. The
  // last row shows that owning a skin does not put it on.
  const Case cases[] = {
      {Reader::Music, "BackgroundAudio", std::nullopt, false},
      {Reader::Music, "BackgroundAudio", Value("True"), true},
      {Reader::Music, "BackgroundAudio", Value("False"), false},
      {Reader::Music, "BackgroundAudio", Value("true"), false},
      {Reader::Music, "BackgroundAudio", Value(" True"), false},
      {Reader::Music, "BackgroundAudio", Value(int32_t(1)), false},
      {Reader::Ads, "AdsEnabled", std::nullopt, true},
      {Reader::Ads, "AdsEnabled", Value("True"), true},
      {Reader::Ads, "AdsEnabled", Value("False"), false},
      {Reader::Ads, "AdsEnabled", Value("maybe"), false},
      {Reader::Ads, "AdsEnabled", Value(""), false},
      {Reader::Ads, "AdsEnabled", Value(int32_t(0)), true},
      {Reader::Skin, "RoyalPieces", std::nullopt, false},
      {Reader::Skin, "RoyalPieces", Value("True"), true},
      {Reader::Skin, "RoyalPieces", Value("TRUE"), false},
      {Reader::Skin, "RoyalPieces_AVAILABLE", Value("True"), false},
  };
  for (const Case& c : cases) {
    TestGame game;
    Store(game.engine().prefs, c.key, c.stored);
    game.StartGame();
    EXPECT_EQ(Read(game, c.reader), c.expected) << c.key << " = " << Shown(c.stored);
  }
}

// What counts is how the text was read, not the text itself: "yes" is not "True", so the music is
// off and the toggle writes "True".
TEST(PrefKeys, ToggleSoundWritesTheOppositeTextOfWhatItRead) {
  struct Case {
    std::optional<std::string> stored;
    const char* written;
  };
  const Case cases[] = {{std::nullopt, "True"}, {"True", "False"}, {"False", "True"},
                        {"yes", "True"}};
  for (const Case& c : cases) {
    TestGame game;
    if (c.stored) game.engine().prefs.SetString("BackgroundAudio", *c.stored);
    game.StartGame();
    game.manager().ToggleSound();
    EXPECT_EQ(Stored(game, "BackgroundAudio"), std::optional<Value>(std::string(c.written)))
        << c.stored.value_or("(none)");
  }
}

TEST(PrefKeys, TheIntegerKeysAreReadAndWrittenAsIntegers) {
  struct Case {
    // Optional and typed, so a row can leave the key out or store it as text.
    std::optional<Value> lastScore;
    std::optional<Value> darkPoints;
    int score;
    int dark;
    bool fresh;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 0, 0, true},
      {Value(int32_t(300)), Value(int32_t(42)), 300, 42, false},
      {Value(int32_t(0)), Value(int32_t(-7)), 0, -7, true},
      // Written as text, they are not the integers the readers ask for.
      {Value("300"), Value("42"), 0, 0, true},
  };
  for (const Case& c : cases) {
    TestGame game;
    PlayerPrefs& store = game.engine().prefs;
    Store(store, "LastScore", c.lastScore);
    Store(store, "DarkPoints", c.darkPoints);
    game.StartGame();
    EXPECT_EQ(game.manager().Score(), c.score) << Shown(c.lastScore);
    EXPECT_EQ(game.manager().DarkPoints(), c.dark);
    EXPECT_EQ(game.manager().StartGameUI->ActiveSelf(), c.fresh);
    // The start writes the currency back as an integer, so even the text "42" is replaced, by 0.
    EXPECT_EQ(Stored(game, "DarkPoints"), std::optional<Value>(int32_t(c.dark)));
  }
}

TEST(PrefKeys, ACheckpointStoresTheHundredAsAnInteger) {
  TestGame game;
  game.StartGame();
  // The checkpoint is taken when the score goes from 98 to 99, and what it stores is the round
  // 100, not the score itself.
  game.manager().SetScore(98);
  game.manager().SetScore(99);
  EXPECT_EQ(Stored(game, "LastScore"), std::optional<Value>(int32_t(100)));
}

TEST(PrefKeys, SettingDarkPointsWritesEvenAnUnchangedValue) {
  TestGame game;
  game.engine().prefs.SetInt("DarkPoints", 5);
  game.StartGame();
  // Empties the store after the start has read the 5. The game still holds 5 in memory, so the key
  // can come back only if setting an equal value writes too.
  game.engine().prefs.DeleteAll();
  game.manager().SetDarkPoints(5);
  EXPECT_EQ(Stored(game, "DarkPoints"), std::optional<Value>(int32_t(5)));
}

}  // namespace
}  // namespace eg
