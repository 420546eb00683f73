/*
 * Gathers frame times into log-spaced histograms and turns them into percentiles on request.
 * Adding a time bumps one counter and the running worst, so nothing is stored per frame or sorted;
 * a summary walks the counters from the smallest bucket up. The start-up time is fixed once, by
 * the first frame shown.
 */
#include "engine/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace eg {
namespace {

// Set while the program's statics are made, before main: as near to the
// start of the process as portable code gets.
const auto kProcessStart = std::chrono::steady_clock::now();

constexpr double kSmallestMs = 1e-4;
constexpr double kStep = 1.02;
const double kLogStep = std::log(kStep);

}  // namespace

double FrameStats::MsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

double FrameStats::PeakMemoryMb() {
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
#if defined(__APPLE__)
  return double(usage.ru_maxrss) / (1024.0 * 1024.0);  // bytes
#else
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes
#endif
#else
  return 0;
#endif
}

void FrameStats::FrameShown() {
  if (frames_++ == 0) firstFrameMs_ = MsSinceStart();
}

// Bucket b covers the times from Lower(b) up to Lower(b + 1), each bound 1.02 times the one
// before.
double FrameStats::Histogram::Lower(int bucket) { return kSmallestMs * std::pow(kStep, bucket); }

void FrameStats::Histogram::Add(double ms) {
  // The test keeps zero away from the logarithm. 1 ms gives ln(10000) / ln(1.02) = 465.1, so
  // bucket 465.
  const int bucket = ms <= kSmallestMs ? 0 : int(std::log(ms / kSmallestMs) / kLogStep);
  // Times past the top bucket are counted in the last one; worst_ still holds their exact value.
  ++counts_[size_t(std::clamp(bucket, 0, kBuckets - 1))];
  ++count_;
  worst_ = std::max(worst_, ms);
}

double FrameStats::Histogram::Quantile(double q) const {
  // The sample of rank ceil(q × n), placed in the middle of its bucket.
  const auto rank = uint64_t(std::max(1.0, std::ceil(q * double(count_))));
  uint64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += counts_[size_t(b)];
    // The geometric mean is the bucket's middle on the log scale. The cap keeps a percentile from
    // exceeding the worst: a lone 1 ms sample would otherwise read about 1.008 ms.
    if (seen >= rank) return std::min(worst_, std::sqrt(Lower(b) * Lower(b + 1)));
  }
  return worst_;
}

FrameStats::Figures FrameStats::Histogram::Summary() const {
  if (count_ == 0) return {};
  return {count_, Quantile(0.5), Quantile(0.99), Quantile(0.999), worst_};
}

std::string FrameStats::SummaryLine() const {
  char line[512];
  auto part = [](const char* name, const Figures& f, char* out, size_t size) {
    if (f.count == 0) return std::snprintf(out, size, "%s none", name);
    return std::snprintf(out, size, "%s median %.3f ms, p99 %.3f ms, p99.9 %.3f ms, worst %.3f ms",
                         name, f.median, f.p99, f.p999, f.worst);
  };
  char logic[140], drawing[140], present[140];
  part("logic", Logic(), logic, sizeof logic);
  part("drawing", Drawing(), drawing, sizeof drawing);
  part("present", Present(), present, sizeof present);
  std::snprintf(line, sizeof line,
                "frames %llu; %s; %s; %s; first frame %.1f ms; peak memory %.1f MB",
                static_cast<unsigned long long>(frames_), logic, drawing, present, firstFrameMs_,
                PeakMemoryMb());
  return line;
}

}  // namespace eg
