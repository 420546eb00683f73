#include "platform/InlineVector.h"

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

}  // namespace
}  // namespace eg
