/*
 * Checks how text is looked up by name in one folder, and what comes back when there is nothing to
 * give. The tests write their files through Put into a scratch folder, then point a Resources at
 * that folder or at one inside it. LoadText answers an empty optional where no text is found,
 * while Read also carries the reason. Overrides and removals are kept in the Resources object and
 * need no folder.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using eg::Resources;

class ResourcesTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& text) {
    std::ofstream(root / name, std::ios::binary) << text;
  }

  eg::test::ScratchFolder scratch{"resources"};
  // Initialised from scratch, so it must stay declared after it: members are built in declaration
  // order.
  const fs::path root = scratch.Path();
};

TEST_F(ResourcesTest, ANameIsTheFileOrTheFileWithTxt) {
  Put("spawns.txt", "from txt");
  Put("exact", "exact file");
  Put("exact.txt", "not this one");
  Resources resources(root.string());
  EXPECT_EQ(resources.LoadText("spawns"), "from txt");
  EXPECT_EQ(resources.LoadText("spawns.txt"), "from txt");
  EXPECT_EQ(resources.LoadText("exact"), "exact file");
  EXPECT_EQ(resources.LoadText("missing"), std::nullopt);
}

TEST_F(ResourcesTest, AFolderOfTheSameNameDoesNotHideTheTextFile) {
  fs::create_directory(root / "spawns");
  Put("spawns.txt", "table");
  EXPECT_EQ(Resources(root.string()).LoadText("spawns"), "table");
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefused) {
  // The file does exist, one level above the folder in use, so the nullopt for ../secret shows a
  // refusal and not a missing file.
  Put("secret.txt", "outside");
  fs::create_directory(root / "res");
  Resources resources((root / "res").string());
  EXPECT_EQ(resources.LoadText("../secret"), std::nullopt);
  EXPECT_EQ(resources.LoadText(""), std::nullopt);
  EXPECT_EQ(Resources().LoadText("secret"), std::nullopt);
}

TEST_F(ResourcesTest, TheLaterOfOverrideAndRemoveWins) {
  Put("spawns.txt", "file");
  Resources resources(root.string());
  resources.Override("spawns", "override");
  EXPECT_EQ(resources.LoadText("spawns"), "override");
  resources.Remove("spawns");
  EXPECT_EQ(resources.LoadText("spawns"), std::nullopt);
  resources.Override("spawns", "again");
  EXPECT_EQ(resources.LoadText("spawns"), "again");
  Resources withoutFolder;
  withoutFolder.Override("spawns", "in memory");
  EXPECT_EQ(withoutFolder.LoadText("spawns"), "in memory");
}

}  // namespace

namespace {

// Only regular files, and only so much of them; a folder or a device is
// refused with why instead of read as empty or for ever.
TEST_F(ResourcesTest, OnlyRegularFilesWithinTheLimitAreRead) {
  fs::create_directory(root / "folder");
  // One byte past the limit: 4194304 is 4 × 1024 × 1024, so this file holds 4194305 bytes.
  Put("huge", std::string(Resources::kReadLimit + 1, 'x'));
  // The link lies inside the folder; what counts is the device it leads to, whose data has no end.
  fs::create_symlink("/dev/zero", root / "zero");
  Resources resources(root.string());
  const struct {
    const char* name;
    const char* problem;
  } cases[] = {
      {"folder", "a folder, not a file"},
      {"huge", "larger than 4194304 bytes"},
      {"zero", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const eg::FileRead read = resources.Read(c.name);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.problem, (root / c.name).string() + ": " + c.problem);
  }
  EXPECT_TRUE(resources.Read("missing").missing);
}

}  // namespace
