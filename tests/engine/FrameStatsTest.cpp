/*
 * Feeds FrameStats known times and compares the figures it reports with exact ones, taken from a
 * sorted copy or known beforehand. Logic and drawing times are counted apart from each other, and
 * FrameShown keeps the number of frames and the time of the first one.
 */
#include "engine/FrameStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace eg {
namespace {

TEST(FrameStats, MedianAndP99AreWithinTheHistogramsStepOfTheExactOnesAndTheWorstIsExact) {
  // Frame times spread over five orders of magnitude, with a few spikes.
  std::mt19937 random(7);
  std::lognormal_distribution<double> spread(std::log(0.004), 1.2);
  std::vector<double> times;
  FrameStats stats;
  for (int i = 0; i < 20000; ++i) {
    // Every 997th time is a spike of 3.5 to about 5.5 ms, 21 in all. Only 20 of the 20000 times
    // lie above the place where p999 is read, so p999 falls among the spikes.
    const double ms = i % 997 == 0 ? 3.5 + i * 1e-4 : spread(random);
    times.push_back(ms);
    stats.AddLogic(ms);
  }
  std::sort(times.begin(), times.end());
  const FrameStats::Figures f = stats.Logic();
  EXPECT_EQ(f.count, times.size());
  // The tolerance is a share of the value, 2.1 percent, because the times differ too widely in
  // size for a fixed one.
  EXPECT_NEAR(f.median, times[times.size() / 2 - 1], 0.021 * times[times.size() / 2]);
  EXPECT_NEAR(f.p99, times[times.size() * 99 / 100 - 1], 0.021 * times[times.size() * 99 / 100]);
  EXPECT_NEAR(f.p999, times[times.size() * 999 / 1000 - 1],
              0.021 * times[times.size() * 999 / 1000]);
  EXPECT_EQ(f.worst, times.back());
  EXPECT_EQ(stats.Drawing().count, 0u) << "nothing drawn";
}

TEST(FrameStats, EdgeTimesLandInTheEndBucketsAndTheFirstFrameIsTimedOnce) {
  FrameStats stats;
  // Negative stands for no frame shown yet.
  EXPECT_LT(stats.FirstFrameMs(), 0);
  stats.AddDrawing(0);
  stats.AddDrawing(1e-9);
  stats.AddDrawing(60000);  // a minute: beyond the last bucket
  const FrameStats::Figures f = stats.Drawing();
  EXPECT_EQ(f.count, 3u);
  EXPECT_LE(f.median, 1e-3);
  EXPECT_EQ(f.worst, 60000);
  EXPECT_LE(f.p99, f.worst);
  stats.FrameShown();
  const double first = stats.FirstFrameMs();
  EXPECT_GE(first, 0);
  // A second frame raises the count but must leave the first time as it was.
  stats.FrameShown();
  EXPECT_EQ(stats.FirstFrameMs(), first);
  EXPECT_EQ(stats.FramesShown(), 2u);
  EXPECT_NE(stats.SummaryLine().find("frames 2; logic none; drawing median "), std::string::npos)
      << stats.SummaryLine();
}

}  // namespace
}  // namespace eg
