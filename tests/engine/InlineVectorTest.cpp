#include "engine/InlineVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace eg {
namespace {

// Notes its number when freed.
struct Noted {
  Noted(int n, std::vector<int>& freed) : n(n), freed(freed) {}
  ~Noted() { freed.push_back(n); }
  int n;
  std::vector<int>& freed;
};

// Within the room in place and past it: the same elements, in order, and
// freed first to last as a vector frees them.
TEST(InlineVector, KeepsOrderInPlaceAndBeyondAndFreesFirstToLast) {
  for (int count : {0, 1, 2, 3, 7}) {
    SCOPED_TRACE(count);
    std::vector<int> freed;
    {
      InlineVector<std::unique_ptr<Noted>, 2> list;
      std::vector<const Noted*> made;
      for (int i = 0; i < count; ++i) {
        list.push_back(std::make_unique<Noted>(i, freed));
        made.push_back(list[size_t(i)].get());
      }
      ASSERT_EQ(list.size(), size_t(count));
      EXPECT_EQ(list.empty(), count == 0);
      std::vector<const Noted*> seen;
      for (const auto& p : list) seen.push_back(p.get());
      EXPECT_EQ(seen, made);
      EXPECT_TRUE(freed.empty());
    }
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) expected.push_back(i);
    EXPECT_EQ(freed, expected);
  }
}

std::vector<int> Contents(const InlineVector<int, 2>& list) { return {list.begin(), list.end()}; }

// Taking out keeps the order of the rest, in place and on the heap, and the
// list grows again from what is left.
TEST(InlineVector, RemoveKeepsTheOthersInOrderAndTheListGrowsOnFromThere) {
  struct Case {
    std::vector<int> made;
    int removed;
    std::vector<int> left;
  };
  const Case cases[] = {
      {{1}, 1, {}},           {{1, 2}, 1, {2}},          {{1, 2}, 3, {1, 2}},
      {{1, 2, 3}, 2, {1, 3}}, {{4, 1, 4, 2, 4}, 4, {1, 2}}, {{1, 2, 3}, 1, {2, 3}},
      {{5, 5, 5}, 5, {}},
  };
  for (const Case& c : cases) {
    InlineVector<int, 2> list;
    for (int v : c.made) list.push_back(int(v));
    list.Remove(c.removed);
    EXPECT_EQ(Contents(list), c.left);
    for (int v : {7, 8, 9}) list.push_back(int(v));
    std::vector<int> grown = c.left;
    grown.insert(grown.end(), {7, 8, 9});
    EXPECT_EQ(Contents(list), grown);
  }
}

}  // namespace
}  // namespace eg
