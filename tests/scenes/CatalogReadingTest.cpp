// The scenes read their catalogues at every load; a clean reading is kept
// for the same text. What a load gives must not tell: a changed text is
// read anew, and a faulty one logs its fault at every load.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "scenes/ShopCatalog.h"
#include "scenes/SkinCatalog.h"
#include "scenes/WheelCatalog.h"

namespace eg {
namespace {

// A catalogue's load, told as a short text of what it gave.
using Summary = std::function<std::string(const Resources&, Log&)>;

std::string Skins(const Resources& resources, Log& log) {
  std::string out;
  for (const SkinCatalog::Entry& e : SkinCatalog::LoadEntries(resources, log))
    out += e.bundle.id + ":" + std::to_string(e.cost) + " ";
  return out;
}

std::string Shop(const Resources& resources, Log& log) {
  std::string out;
  for (const ShopCatalog::Offer& o : ShopCatalog::Load(resources, log))
    out += std::string(CollectableTypeName(o.type)) + ":" + std::to_string(o.cost) + " ";
  return out;
}

std::string Wheel(const Resources& resources, Log& log) {
  const WheelCatalog::Content c = WheelCatalog::Load(resources, log);
  std::string out = std::to_string(c.fantScores);
  for (const Fant& f : c.fants) out += " " + std::to_string(f.percentage);
  return out;
}

struct Catalogue {
  const char* resource;
  Summary summary;
  const char* clean;
  const char* otherClean;
  const char* faulty;
};

const Catalogue kCatalogues[] = {
    {"skins", Skins, "pieces A a\ntiles B b 2\n", "pieces A a\ntiles B b 2\npieces C c 40 Cee\n",
     "pieces A a\ntiles B b 2\npieces C c lots\n"},
    {"shop", Shop, "offer Gold 3 100\n", "offer Gold 3 100\noffer CpPawn 8 0\n",
     "offer Gold 3 100\noffer Dragon 5 0\n"},
    {"wheel", Wheel, "fantScores 1\nsector 50 Gold:1\nsector 100 Ruby:1\n",
     "fantScores 1\nsector 100 Ruby:1\n", "fantScores 1\nsector 10\n"},
};

TEST(CatalogReading, TheSameCleanTextGivesTheSameAndAChangedOneIsReadAnew) {
  for (const Catalogue& c : kCatalogues) {
    SCOPED_TRACE(c.resource);
    Resources resources;
    Log log;
    resources.Override(c.resource, c.clean);
    const std::string first = c.summary(resources, log);
    EXPECT_EQ(c.summary(resources, log), first);
    resources.Override(c.resource, c.otherClean);
    const std::string other = c.summary(resources, log);
    EXPECT_NE(other, first);
    resources.Override(c.resource, c.clean);
    EXPECT_EQ(c.summary(resources, log), first);
    EXPECT_EQ(log.Count(), 0u);
  }
}

TEST(CatalogReading, AFaultyTextLogsItsFaultAtEveryLoad) {
  for (const Catalogue& c : kCatalogues) {
    SCOPED_TRACE(c.resource);
    Resources resources;
    resources.Override(c.resource, c.faulty);
    Log first, second;
    const std::string once = c.summary(resources, first);
    ASSERT_GT(first.Count(), 0u);
    EXPECT_EQ(c.summary(resources, second), once);
    EXPECT_EQ(second.Lines(), first.Lines());
  }
}

}  // namespace
}  // namespace eg
