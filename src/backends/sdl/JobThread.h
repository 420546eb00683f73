#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eg {

// One thread running jobs in the order they come, for work a frame must
// not wait for. The jobs hand their results back themselves.
class JobThread {
 public:
  JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;
  // Jobs not started yet are dropped; the running one is waited for.
  ~JobThread();

  void Run(std::function<void()> job);
  // Waits until every job asked for is done.
  void Finish();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace eg
