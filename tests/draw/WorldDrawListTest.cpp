/*
 * Builds one scene with objects at several depths and checks the order in which
 * WorldDrawList::Collect hands back what is to be drawn. Larger z comes first, and equal z falls
 * back to the order the objects were created in. Items are told apart by the addresses of their
 * behaviours, so the expected order is a list of pointers.
 */
#include "draw/WorldDrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/WorldLine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"

namespace eg {
namespace {

TEST(WorldDrawList, FarToNearThenInTheOrderTheObjectsWereMade) {
  Engine engine;
  engine.RegisterScene("T", [](Scene&) {});
  engine.LoadSceneNow("T");
  Scene& s = *engine.ActiveScene();
  auto sprite = [&](const std::string& name, float z) -> const Behaviour* {
    SceneObject& o = s.CreateObject(name);
    o.SetPosition({0, 0, z});
    return &o.AddBehaviour<WorldSprite>();
  };
  const Behaviour* nearA = sprite("near a", 1);
  const Behaviour* far = sprite("far", 5);
  SceneObject& late = s.CreateObject("late");
  const Behaviour* nearB = sprite("near b", 1);
  // Added to an older object after a newer one's: still drawn before it.
  const Behaviour* lateText = &late.AddBehaviour<WorldText>();
  late.SetPosition({0, 0, 1});
  // The middle of z 2 and z 4 is 3, which places the line after "far" at 5 and before the three
  // items at 1.
  auto& line = s.CreateObject("line").AddBehaviour<WorldLine>();
  line.points = {Vec3{0, 0, 2}, Vec3{0, 0, 4}};  // drawn at its middle depth
  // An inactive object must be left out, hence five items below and not six.
  sprite("hidden", 0)->Object().SetActive(false);

  WorldDrawList list;
  const auto& items = list.Collect(s);
  std::vector<const Behaviour*> order;
  for (const auto& item : items) order.push_back(item.what);
  EXPECT_EQ(order, (std::vector<const Behaviour*>{far, &line, nearA, lateText, nearB}));
  EXPECT_EQ(items[1].kind, WorldDrawList::Kind::Line);
  EXPECT_EQ(items[3].kind, WorldDrawList::Kind::Text);
  EXPECT_EQ(list.Collect(s).size(), 5u) << "collected again, not added to";
}

}  // namespace
}  // namespace eg
