#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace eg {

// How long frames take, for --stats and the window's F3 overlay: game
// logic (the engine's frame), drawing and the present, each as median,
// 99th and 99.9th percentile and worst; the time from start to the first frame shown; peak memory.
// Times go into fixed histograms, so a run of any length costs the same
// few kilobytes, and percentiles are good to a couple of percent.
class FrameStats {
 public:
  // The figures of one kind of work, in milliseconds.
  struct Figures {
    uint64_t count = 0;
    double median = 0, p99 = 0, p999 = 0, worst = 0;
  };

  void AddLogic(double ms) { logic_.Add(ms); }
  void AddDrawing(double ms) { drawing_.Add(ms); }
  void AddPresent(double ms) { present_.Add(ms); }
  // A frame has been shown (or, headless, run); the first one sets the start-up time.
  void FrameShown();

  Figures Logic() const { return logic_.Summary(); }
  Figures Drawing() const { return drawing_.Summary(); }
  Figures Present() const { return present_.Summary(); }
  // From the start of the process (its static initialisation) to the first
  // frame shown; negative before it.
  double FirstFrameMs() const { return firstFrameMs_; }
  uint64_t FramesShown() const { return frames_; }
  static double PeakMemoryMb();
  static double MsSinceStart();

  // "frames 600; logic median 0.004 ms, p99 ..., p99.9 ..., worst ...; drawing ...; present ...;
  // first frame 75 ms; peak memory 41.2 MB"
  std::string SummaryLine() const;

  // Whether the window shows the figures over the game (F3).
  bool overlayShown = false;

 private:
  // Log-spaced buckets 2 % apart from 0.1 µs to about 20 s.
  class Histogram {
   public:
    void Add(double ms);
    Figures Summary() const;

   private:
    static constexpr int kBuckets = 960;
    static double Lower(int bucket);
    double Quantile(double q) const;
    std::array<uint32_t, kBuckets> counts_{};
    uint64_t count_ = 0;
    double worst_ = 0;
  };
  Histogram logic_, drawing_, present_;
  uint64_t frames_ = 0;
  double firstFrameMs_ = -1;
};

}  // namespace eg
