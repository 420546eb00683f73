#include <gtest/gtest.h>

#include <filesystem>

#include "flow/SavedGame.h"
#include "engine/NumberCulture.h"
#include "engine/PersistentData.h"

namespace eg {
namespace {

// The fuzzer's seeds are files the game wrote: each reads whole, under every
// culture the game offers, whichever wrote it.
TEST(SavedGameCorpus, EverySeedOfTheFuzzerReadsWholeUnderEveryCulture) {
  const std::filesystem::path dir =
      std::filesystem::path(EG_TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus" / "saved-game";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++files;
    const auto text = FileRead::Of(entry.path().string(), PersistentData::kReadLimit).text;
    ASSERT_TRUE(text) << entry.path();
    const auto lines = PersistentData::SplitLines(*text);
    for (const char* name : {"en-US", "de-DE", "fr-FR"}) {
      std::string error;
      const auto saved = SavedGame::Read(lines, {8, 21}, *NumberCulture::Named(name), error);
      EXPECT_TRUE(saved) << entry.path().filename() << " under " << name << ": " << error;
    }
  }
  EXPECT_GE(files, 4);
}

}  // namespace
}  // namespace eg
