#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/RunLibrary.h"

namespace eg {

class ReplayShelf;

// The runs on a replay shelf, for the menu's list: the last ten and the
// best, newest first, each named "FILE#N" (its file and its place there).
// What watching and saving one does is the app's: the window opens the
// viewer on it, the page downloads its file.
class ShelfLibrary : public RunLibrary {
 public:
  using Action = std::function<void(const std::string& file, int run)>;

  ShelfLibrary(ReplayShelf& shelf, Action watch, Action save);

  std::vector<KeptRun> Runs() override;
  void Watch(const std::string& id) override;
  void Save(const std::string& id) override;
  bool CanWatch() const override { return bool(watch_); }

  // The file and the run (from 1) of an id; false for one that is not.
  static bool Parse(const std::string& id, std::string& file, int& run);

 private:
  ReplayShelf& shelf_;
  Action watch_, save_;
};

}  // namespace eg
