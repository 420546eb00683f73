#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eg {

class InputTap;

// One run kept as a replay, as a list shows it.
struct KeptRun {
  std::string id;  // what Watch and Save take
  int32_t score = 0;
  int64_t startedAt = 0;  // seconds since 1970, UTC
  double seconds = 0;     // of game time
  friend bool operator==(const KeptRun&, const KeptRun&) = default;
};

// The replays a player can watch, as the app keeps them: the window's
// shelf, the page's storage. The game lists them and asks to watch or
// save one; where nothing is kept the list is empty.
class RunLibrary {
 public:
  virtual ~RunLibrary() = default;
  virtual std::vector<KeptRun> Runs() = 0;
  // Shows the run's replay (the window opens a viewer of its own, the page
  // turns into one).
  virtual void Watch(const std::string& id) = 0;
  // Hands the run's replay file to the player (the page downloads it);
  // the empty id: the replay of the session being played.
  virtual void Save(const std::string& id) = 0;
  // Lets the player open a replay file of their own (the page's file input).
  virtual void OpenFile() {}
  // What the list offers here: on the desktop the file is the share.
  virtual bool CanWatch() const = 0;
  virtual bool CanSave() const { return false; }
  virtual bool CanOpenFiles() const { return false; }
};

// The engine's way to the app's library: the list it answers goes to the
// input tap, as the device's answers do, so that a replay lists the same.
class RunLibraryAgent {
 public:
  void Install(std::unique_ptr<RunLibrary> library) { library_ = std::move(library); }
  RunLibrary* Library() const { return library_.get(); }
  void SetTap(InputTap* tap) { tap_ = tap; }

  std::vector<KeptRun> Runs();
  void Watch(const std::string& id) {
    if (library_) library_->Watch(id);
  }
  void Save(const std::string& id) {
    if (library_) library_->Save(id);
  }
  void OpenFile() {
    if (library_) library_->OpenFile();
  }
  bool CanWatch() const { return library_ && library_->CanWatch(); }
  bool CanSave() const { return library_ && library_->CanSave(); }
  bool CanOpenFiles() const { return library_ && library_->CanOpenFiles(); }

 private:
  std::unique_ptr<RunLibrary> library_;
  InputTap* tap_ = nullptr;
};

}  // namespace eg
