// The engine's way to the device: what it passes on, what it keeps for the dump.
#include "engine/DeviceAgent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eg {
namespace {

// Services that write down what reached them.
class SeenDevice : public DeviceServices {
 public:
  // Holds the test's own vector by reference, so the test can read what arrived after the agent
  // has taken ownership of this object.
  explicit SeenDevice(std::vector<std::string>& seen) : seen_(seen) {}
  void Vibrate(int ms) override { seen_.push_back("vibrate " + std::to_string(ms)); }
  void KeepScreenOn(bool on) override { seen_.push_back(on ? "on" : "off"); }
  // Answers Sheet so that a test can see the result come back through the agent, which answers
  // None when it has no services.
  ShareWay Share(const std::string& text) override {
    seen_.push_back("share " + text);
    return ShareWay::Sheet;
  }
  bool PrefersReducedMotion() const override { return true; }

 private:
  std::vector<std::string>& seen_;
};

TEST(DeviceAgent, PassesEachCallOnKeepsItForTheDumpAndAsksTheScreenOnlyWhenItChanges) {
  std::vector<std::string> seen;
  DeviceAgent agent;
  agent.Install(std::make_unique<SeenDevice>(seen));
  agent.Vibrate(40);
  agent.KeepScreenOn(true);
  // Asking for the state the screen already has is dropped altogether: neither the device nor the
  // kept calls show a second "on".
  agent.KeepScreenOn(true);
  EXPECT_EQ(agent.Share("hi"), ShareWay::Sheet);
  agent.KeepScreenOn(false);
  EXPECT_TRUE(agent.PrefersReducedMotion());
  EXPECT_EQ(seen, (std::vector<std::string>{"vibrate 40", "on", "share hi", "off"}));
  const std::vector<DeviceCall> calls = agent.TakeCalls();
  // A share is kept with its outcome as the second argument. The question about reduced motion
  // leaves no entry.
  EXPECT_EQ(calls, (std::vector<DeviceCall>{{"vibrate", {"40"}},
                                            {"keep-screen-on", {"true"}},
                                            {"share", {"hi", "sheet"}},
                                            {"keep-screen-on", {"false"}}}));
  EXPECT_TRUE(agent.TakeCalls().empty());  // taken
}

TEST(DeviceAgent, WithoutServicesItKeepsTheCallsAndAShareGoesNowhere) {
  DeviceAgent agent;
  EXPECT_EQ(agent.Share("hi"), ShareWay::None);
  // With nobody to ask, the answer is false, and the question is not counted among the two calls
  // below.
  EXPECT_FALSE(agent.PrefersReducedMotion());
  agent.KeepScreenOn(true);
  EXPECT_TRUE(agent.ScreenKeptOn());
  EXPECT_EQ(agent.Calls().size(), 2u);
}

TEST(DeviceAgent, NewServicesTakeOverAScreenKeptOnAndTheOldestCallsGoFirst) {
  DeviceAgent agent;
  agent.KeepScreenOn(true);
  // The device arrives after the request, so "on" can only come from Install passing on the state
  // the agent remembers.
  std::vector<std::string> seen;
  agent.Install(std::make_unique<SeenDevice>(seen));
  EXPECT_EQ(seen, std::vector<std::string>{"on"});
  // The screen call is already kept, so this goes past the limit by at least six. Counting starts
  // at 0, which makes the last argument kKeptCalls + 4.
  for (size_t i = 0; i < DeviceAgent::kKeptCalls + 5; ++i) agent.Vibrate(int(i));
  ASSERT_EQ(agent.Calls().size(), DeviceAgent::kKeptCalls);
  EXPECT_EQ(agent.Calls().back().args[0], std::to_string(DeviceAgent::kKeptCalls + 4));
}

}  // namespace
}  // namespace eg
