#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eg {

class Engine;

// "LastGame.txt" on the disk, and the checkpoint under "LastScore" that it
// belongs to. The two live in two files, so a checkpoint is written in
// three steps: the new file under a name of its own,
// "LastGame.txt.next-<checkpoint>"; the checkpoint in the preferences, which
// is the moment the new checkpoint counts; then the rename over
// "LastGame.txt". A crash at any moment leaves the old checkpoint with its
// file, or the new one with its file, and the next read finishes the
// rename when the preferences already name the new one; should the rename
// be impossible (a folder holds the name), the staged file is the one read.
class SavedGameFile {
 public:
  static constexpr const char* kFileName = "LastGame.txt";
  static constexpr const char* kNextSuffix = ".next-";

  explicit SavedGameFile(Engine& engine) : engine(engine) {}

  // Writes the lines as the file of the checkpoint and stores the
  // checkpoint: reads see it at once, the disk once the file is there.
  // When the file cannot be written the stored checkpoint stays as it
  // was, with its own file (and the answer is false when that is known
  // at once).
  bool Write(const std::vector<std::string>& lines, int32_t checkpoint) const;
  // The lines of the file that belongs to the stored checkpoint; nothing,
  // and one log line, when there is none. A file that cannot be read at
  // all (too large, not a file) is kept aside with why.
  std::optional<std::vector<std::string>> Read() const;
  // Moves the file Read gave, which could not be read as a saved game, out
  // of the way as "LastGame.txt.unreadable-N", with one log line saying why.
  void SetAside(const std::string& reason) const;
  // A won run leaves no saved game.
  void Delete() const;
  // What an earlier life left behind: staged files of checkpoints the
  // preferences do not name, and a dead writer's temporaries; and what
  // holds one of the saved game's names but is no file (a folder, a
  // FIFO, a link to nowhere), kept aside so that the names can be written.
  // Done at start-up, so that no frame lists the data folder.
  void ClearLeftovers() const;
  // Looks at what Read will, at start-up, so that the frame that starts a
  // run finds it known instead of going to the disk.
  void ReadAhead() const;

  static std::string NextName(int32_t checkpoint);
  static std::string CannotWrite(int32_t checkpoint);

 private:
  void RemoveLeftovers(const std::string& keep) const;
  void SetAsideBlockers() const;
  // Moves `name` aside; the log line says what was wrong with it.
  void KeepAside(const std::string& name, const std::string& what, const std::string& then) const;

  Engine& engine;
  mutable std::string readFrom_ = kFileName;  // what Read read
};

}  // namespace eg
