/*
 * Raises an event twice while its first handler removes itself and attaches another, and checks
 * which handlers each raise reaches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"

namespace eg {
namespace {

TEST(EventTest, HandlersRunInTheOrderAttachedAndChangesDuringARaiseWaitForTheNext) {
  Event<int> e;
  std::vector<int> seen;
  EXPECT_FALSE(e.HasListeners());
  // Declared before Add so that the handler can capture by reference the token Add has yet to
  // return.
  Event<int>::Token first = 0;
  first = e.Add([&](int v) {
    seen.push_back(v);
    e.Remove(first);
    e.Add([&](int w) { seen.push_back(w * 100); });
  });
  e.Add([&](int v) { seen.push_back(v * 10); });
  e.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 10}));
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20, 200}));
}

}  // namespace
}  // namespace eg
