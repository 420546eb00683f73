/*
 * Checks how the game reads and writes its stored preferences: key names, defaults, flag texts,
 * integer conversion and the type of what is written back. Tests of reading put a raw value in the
 * store before the scene starts, because the start is when the game picks it up, and then look at
 * the running game. Tests of writing compare the stored entry as text that includes its type, so
 * an integer and a text with the same digits do not pass for each other.
 */
#include <gtest/gtest.h>

#include <limits>
#include <variant>

#include "board/King.h"
#include "flow/GameManager.h"
#include "types/PrefKeys.h"
#include "engine/PreferenceStore.h"
#include "engine/SoundPlayer.h"
#include "engine/WorldSprite.h"
#include "support/SavedGameText.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// A value to store, or that was stored, with its type.
struct Pref {
  enum class Kind { None, Text, Int };
  Kind kind = Kind::None;
  std::string text;
  int32_t number = 0;
  // The type is part of the text: the integer 0 shows as int 0, while the text 0 shows with the
  // word text and quotes. A missing key has its own form, so it can't be mistaken for an empty
  // text.
  std::string Shown() const {
    if (kind == Kind::None) return "(none)";
    if (kind == Kind::Text) return "text \"" + text + "\"";
    return "int " + std::to_string(number);
  }
};
const Pref kNone{};
Pref Text(const std::string& t) { return {Pref::Kind::Text, t, 0}; }
Pref Int(int32_t n) { return {Pref::Kind::Int, "", n}; }

// The stored value of a key, with its type, as text: "text \"True\"", "int 0".
std::string Stored(TestGame& game, const std::string& key) {
  const auto& all = game.engine().prefs.All();
  const auto it = all.find(key);
  if (it == all.end()) return kNone.Shown();
  if (const auto* t = std::get_if<std::string>(&it->second)) return Text(*t).Shown();
  // An entry that is not a text has to be an integer; std::get throws otherwise, which fails the
  // test.
  return Int(std::get<int32_t>(it->second)).Shown();
}

// The key names are what other installs have on disk: a typo would lose them.
TEST(PrefKeys, TheKeysAndFlagTextsAreTheStoredOnes) {
  // The literals are repeated on purpose instead of using the constants on both sides, so that
  // renaming a constant's text fails here.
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
  // The start window stays up, because its being shown is one of the things checked below.
  game.StartGameUnderStartWindow();
  GameManager& gm = game.manager();
  EXPECT_EQ(gm.Ui().audioSource->State(), MusicState::Paused);  // "BackgroundAudio" "False"
  EXPECT_TRUE(gm.Ads());                                     // "AdsEnabled" "True"
  EXPECT_EQ(gm.Score(), 0);                                  // "LastScore" 0
  EXPECT_TRUE(gm.Ui().StartGameUI->ActiveFlag());                 // ... a fresh start
  EXPECT_EQ(gm.DarkPoints(), 0);                             // "DarkPoints" 0
  EXPECT_EQ(game.king().SpRenderer()->sprite, "piece:classic:light:king");  // no skin chosen
  // Reading writes nothing but the currency the start sets back.
  EXPECT_EQ(Stored(game, "DarkPoints"), Int(0).Shown());
  EXPECT_EQ(Stored(game, "BackgroundAudio"), "(none)");
  EXPECT_EQ(Stored(game, "AdsEnabled"), "(none)");
  EXPECT_EQ(Stored(game, "LastScore"), "(none)");
  // The single entry is DarkPoints; a reader that stored its default would raise the count.
  EXPECT_EQ(game.engine().prefs.All().size(), 1u);
}

enum class Reader { Music, Ads, Skin };

// Turns a flag into what the player would notice: music playing, ads on, or the king drawn with
// the royal art.
bool Read(TestGame& game, Reader reader) {
  switch (reader) {
    case Reader::Music: return game.manager().Ui().audioSource->IsPlaying();
    case Reader::Ads: return game.manager().Ads();
    case Reader::Skin: return game.king().SpRenderer()->sprite == "piece:royal:light:king";
  }
  return false;
}

void Store(PreferenceStore& store, const std::string& key, const Pref& v) {
  // A value of kind None matches neither line, so the key stays absent and the default is tested.
  if (v.kind == Pref::Kind::Text) store.SetText(key, v.text);
  if (v.kind == Pref::Kind::Int) store.SetInteger(key, v.number);
}

// Each flag reader compares with one literal; everything else counts as the
// other answer, and a value of the wrong type reads as the default.
TEST(PrefKeys, FlagsAreComparedWithOneLiteralEach) {
  struct Case {
    Reader reader;
    const char* key;
    Pref stored;
    bool expected;
  };
  // The wrong-type rows show the default at work: Int(1) leaves music off and Int(0) leaves ads
  // on, each as if the key were missing. The last row shows that the key with the availability
  // suffix does not choose the skin by itself.
  const Case cases[] = {
      {Reader::Music, "BackgroundAudio", kNone, false},
      {Reader::Music, "BackgroundAudio", Text("True"), true},
      {Reader::Music, "BackgroundAudio", Text("False"), false},
      {Reader::Music, "BackgroundAudio", Text("true"), false},
      {Reader::Music, "BackgroundAudio", Text(" True"), false},
      {Reader::Music, "BackgroundAudio", Int(1), false},
      {Reader::Ads, "AdsEnabled", kNone, true},
      {Reader::Ads, "AdsEnabled", Text("True"), true},
      {Reader::Ads, "AdsEnabled", Text("False"), false},
      {Reader::Ads, "AdsEnabled", Text("maybe"), false},
      {Reader::Ads, "AdsEnabled", Text(""), false},
      {Reader::Ads, "AdsEnabled", Int(0), true},
      {Reader::Skin, "RoyalPieces", kNone, false},
      {Reader::Skin, "RoyalPieces", Text("True"), true},
      {Reader::Skin, "RoyalPieces", Text("TRUE"), false},
      {Reader::Skin, "RoyalPieces_AVAILABLE", Text("True"), false},
  };
  for (const Case& c : cases) {
    // A new game for each row gives it an empty store, so no value carries over from the row
    // before.
    TestGame game;
    Store(game.engine().prefs, c.key, c.stored);
    game.StartGame();
    EXPECT_EQ(Read(game, c.reader), c.expected) << c.key << " = " << c.stored.Shown();
  }
}

TEST(PrefKeys, ToggleSoundWritesTheOppositeTextOfWhatItRead) {
  struct Case {
    Pref stored;
    const char* written;
  };
  // Only the exact text True counts as on. A missing key or the text yes therefore reads as off,
  // and toggling writes True.
  const Case cases[] = {
      {kNone, "True"}, {Text("True"), "False"}, {Text("False"), "True"}, {Text("yes"), "True"}};
  for (const Case& c : cases) {
    TestGame game;
    Store(game.engine().prefs, "BackgroundAudio", c.stored);
    game.StartGame();
    game.manager().ToggleSound();
    EXPECT_EQ(Stored(game, "BackgroundAudio"), Text(c.written).Shown())
        << c.stored.Shown();
  }
}

TEST(PrefKeys, TheIntegerKeysAreReadAndWrittenAsIntegers) {
  struct Case {
    Pref lastScore;
    Pref darkPoints;
    int score;
    int dark;
    bool fresh;
  };
  // The score decides whether the start is fresh: 300 resumes, while 0, unreadable text and the
  // clamped lowest integer all begin anew. Dark points may be negative, as the row with -7 shows.
  const Case cases[] = {
      {kNone, kNone, 0, 0, true},
      {Int(300), Int(42), 300, 42, false},
      {Int(0), Int(-7), 0, -7, true},
      // Written as text (by hand), a whole number still reads as that
      // integer, so the currency is not lost; other text is no number.
      {Text("300"), Text("42"), 300, 42, false},
      {Text("lots"), Text("x"), 0, 0, true},
      // Out of the range a checkpoint can hold: clamped, never an overflow.
      {Int(std::numeric_limits<int32_t>::max()), Int(1), GameManager::MaxScore, 1, false},
      {Int(999999), Int(1), GameManager::MaxScore, 1, false},
      {Int(std::numeric_limits<int32_t>::min()), Int(1), 0, 1, true},
  };
  for (const Case& c : cases) {
    TestGame game;
    PreferenceStore& store = game.engine().prefs;
    Store(store, "LastScore", c.lastScore);
    Store(store, "DarkPoints", c.darkPoints);
    // Each row gets the same saved board, so a difference in the start window comes from the
    // stored score and not from a missing file.
    game.engine().files.WriteAllLines("LastGame.txt", test::SavedGameText{}.Lines());
    game.StartGameUnderStartWindow();
    EXPECT_EQ(game.manager().Score(), c.score) << c.lastScore.Shown();
    EXPECT_EQ(game.manager().DarkPoints(), c.dark);
    EXPECT_EQ(game.manager().Ui().StartGameUI->ActiveFlag(), c.fresh);
    // The start writes the currency back as an integer, so the text 42 ends up stored as int 42.
    EXPECT_EQ(Stored(game, "DarkPoints"), Int(c.dark).Shown());
  }
}

TEST(PrefKeys, ACheckpointStoresTheHundredAsAnInteger) {
  TestGame game;
  game.StartGame();
  game.manager().SetScore(98);
  game.manager().SetScore(99);
  // The checkpoint holds the round 100 although the score passed in last is 99.
  EXPECT_EQ(Stored(game, "LastScore"), Int(100).Shown());
}

TEST(PrefKeys, SettingDarkPointsWritesEvenAnUnchangedValue) {
  TestGame game;
  game.engine().prefs.SetInteger("DarkPoints", 5);
  game.StartGame();
  // The store is emptied while the game still holds 5 in memory. Setting 5 again brings the key
  // back only if the setter writes without first comparing with the current value.
  game.engine().prefs.Clear();
  game.manager().SetDarkPoints(5);
  EXPECT_EQ(Stored(game, "DarkPoints"), Int(5).Shown());
}

}  // namespace
}  // namespace eg
