#pragma once
#include <deque>
#include <vector>

#include "engine/RunLibrary.h"

namespace eg {

// The library of a replay: it lists the runs the recorded game was shown,
// in the order it was, and watches or saves nothing; asked more often
// than that, it lists none and says so (Unanswered).
class RecordedLibrary : public RunLibrary {
 public:
  std::deque<std::vector<KeptRun>> listings;

  std::vector<KeptRun> Runs() override;
  void Watch(const std::string&) override {}
  void Save(const std::string&) override {}
  bool CanWatch() const override { return true; }
  bool CanSave() const override { return onPage; }
  bool CanOpenFiles() const override { return onPage; }
  bool Unanswered() const { return unanswered_; }

  bool onPage = false;  // the recorded app was the page's, which offers more

 private:
  bool unanswered_ = false;
};

}  // namespace eg
