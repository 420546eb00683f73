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
  // What the app does with a run (0 for the whole file) of a file on the shelf.
  using Action = std::function<void(const std::string& file, int run)>;
  struct Actions {
    Action watch, save;
    std::function<void()> openFile;
  };

  // current: the file of the session being played.
  ShelfLibrary(ReplayShelf& shelf, std::string current, Actions actions);

  std::vector<KeptRun> Runs() override;
  void Watch(const std::string& id) override;
  void Save(const std::string& id) override;
  void OpenFile() override;
  bool CanWatch() const override { return bool(actions_.watch); }
  bool CanSave() const override { return bool(actions_.save); }
  bool CanOpenFiles() const override { return bool(actions_.openFile); }

  // The file and the run (from 1) of an id; false for one that is not.
  static bool Parse(const std::string& id, std::string& file, int& run);

 private:
  ReplayShelf& shelf_;
  std::string current_;
  Actions actions_;
};

}  // namespace eg
