#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileRead.h"
#include "engine/FileStore.h"
#include "engine/FileWriter.h"

namespace eg {

class Log;

// Files of the persistent data folder, by plain file name. Every write is
// atomic (the store's Replace): a crash never leaves a half-written file.
// Writes are coalesced and written when the frame ends (EndFrame), on a
// worker thread if asked; a read sees the latest write at once, written or
// not. Without a folder the files live in memory for the run. While the
// game holds the folder nobody else changes it, so what it read or wrote
// there is known and read again without the disk (a frame that starts a
// run reads the saved game).
//
// When the folder cannot be written (another game holds it, it is
// read-only, it cannot be made), the game plays on without saving and says
// so once on the console; TakeNotice hands the reason to the screen once.
// A name that no file can take (a folder of that name, say) is known from
// the start, or from the first write that failed for it: its writes are
// refused, said once, and every other file is still saved.
class PersistentData {
 public:
  using Writes = FileWriter::Mode;
  // The largest file the game reads back.
  static constexpr size_t kReadLimit = 4 << 20;

  // With no store, a folder on disk, or memory when dir is empty.
  explicit PersistentData(std::string dir = {}, Log* log = nullptr, Writes writes = Writes::AtOnce,
                          std::shared_ptr<FileStore> store = nullptr);
  PersistentData(const PersistentData&) = delete;
  PersistentData& operator=(const PersistentData&) = delete;
  ~PersistentData();

  const std::string& Dir() const { return dir_; }
  // How messages name the file: the folder's path, "/" and the name.
  std::string PathOf(std::string_view fileName) const;

  bool Exists(std::string_view fileName) const;
  // True when there was a file to delete.
  bool Delete(std::string_view fileName);
  // Lines ended by "\r\n", "\n" or "\r"; a final line end adds no line.
  std::optional<std::vector<std::string>> ReadAllLines(std::string_view fileName) const;
  std::optional<std::string> ReadAllText(std::string_view fileName) const;
  // The same, with why a file that is there could not be read.
  FileRead Read(std::string_view fileName) const;
  // Every line followed by lineEnd. False (and a log line) when the name is
  // refused or nothing can be saved; the text is still what reads give.
  bool WriteAllLines(std::string_view fileName, const std::vector<std::string>& lines,
                     std::string_view lineEnd = "\n");
  bool WriteAllText(std::string_view fileName, std::string_view text);
  // Gives the file another name, replacing a file of that name in one step,
  // in its place among the writes. False for a file that is not there.
  bool Rename(std::string_view from, std::string_view to);
  // The names of the folder's files, sorted, as reads see them (the lock
  // is no file of the game's).
  std::vector<std::string> FileNames() const;
  // Whether the name is taken by something that is not a file, so that no
  // write can put one there (from the start's look at the folder, or a
  // write that failed so); and those names.
  bool Blocked(std::string_view fileName) const;
  std::vector<std::string> BlockedNames() const;
  // Removes the temporary files whose name starts with prefix that a write
  // left behind when its process died half way (Open has removed them all).
  void RemoveAbandonedTemporaries(std::string_view prefix);

  // Told at every moment of every write and rename, on the thread that
  // writes; empty by default. Set it between frames.
  FileStageProbe stageProbe;
  // Told, on the game's thread, of each write that failed, and whether it
  // never can succeed (a replay marks where: on a worker, when that is
  // known depends on the disk).
  std::function<void(const std::string& fileName, bool lasting)> onWriteFailed;

  // Renames an unreadable file (or whatever holds its name) to the first
  // free "NAME.unreadable-N", or writes copy there and leaves the file, in
  // its place among the writes; the new name, or nothing with why. The
  // new name follows `family` instead of the file's own name when given.
  std::optional<std::string> SetAside(std::string_view fileName, std::string& why,
                                      const std::string* copy = nullptr,
                                      std::string_view family = {});

  // Calls then, on the game's thread, once the last change asked for so
  // far is on the disk (true), or was dropped as one that can never be
  // written (false); one that only failed for now (a full disk) is waited
  // for. For a change that only counts once another file is written.
  void WhenWritten(std::function<void(bool written)> then);

  // Writes what this frame changed; failures are logged here, on the
  // game's thread.
  void EndFrame();
  // Writes everything and waits until it is written.
  void Flush();
  // Writes everything, a failed write again, without waiting on the
  // worker: reads see what waits, and the process goes on.
  void HandOver();

  bool CanSave() const { return !savingOff_; }
  // Why progress cannot be saved, from the first problem on; empty while none.
  const std::string& SaveProblem() const { return saveProblem_; }
  // The problem in a few words for the player ("the data folder is
  // read-only"), the first time it is asked for after one arose.
  std::optional<std::string> TakeNotice();

  // Names only: no folders, no "..", nothing that leaves the folder.
  static bool IsPlainFileName(std::string_view fileName);
  static std::vector<std::string> SplitLines(std::string_view text);

 private:
  void Open();
  // Reports failures; whether the change will reach the disk as far as is known.
  bool Accepted(std::string_view fileName);
  // detail names the path, for the console and the log; brief does not.
  void CannotSave(const std::string& detail, const std::string& brief);
  // Told once per name: a write that cannot succeed.
  void CannotWrite(const std::string& fileName, const std::string& why);
  bool MoveAside(std::string_view from, const std::string& to);
  void ReportFailures();
  // Calls what waited for writes now done; whether it asked for new ones.
  bool RunWhenWritten();
  void Write(const std::string& line) const;

  std::string dir_;
  Log* log_;
  std::shared_ptr<FileStore> store_;
  FileWriter writer_;
  bool savingOff_ = false;
  std::string saveProblem_;
  std::string notice_;
  bool noticeTaken_ = false;
  std::set<std::string, std::less<>> failedFiles_;  // each is logged once
  std::map<std::string, std::string, std::less<>> blocked_;  // name, why
  struct Waiter {
    FileWriter::Id change;
    std::function<void(bool)> then;
  };
  std::vector<Waiter> waiters_;  // in the order of their changes
  // What each file holds as far as this game read or wrote it; nothing
  // for one that is gone. Only while it may write: else another may.
  mutable std::map<std::string, FileWriter::Text, std::less<>> known_;
  const FileWriter::Text* Known(std::string_view fileName) const;
  void Learn(std::string_view fileName, FileWriter::Text text) const;
  void Forget(std::string_view fileName) const;
};

}  // namespace eg
