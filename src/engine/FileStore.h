#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileRead.h"

namespace eg {

// The moments of a write, for tests that crash a write half way: the
// temporary file is open, half the bytes are in it, all of them are on the
// disk, the temporary has taken the file's name; and, for a rename, the
// moment before it.
enum class FileStage { Opened, HalfWritten, Synced, Renamed, Moving };
using FileStageProbe = std::function<void(std::string_view fileName, FileStage stage)>;

// Where the persistent data folder keeps its files, by plain file name: a
// folder on disk or memory. Replace is atomic: after it, even after a crash
// in the middle of it, the file holds the old or the new text, never a mix,
// and a failed Replace leaves the old file as it was. The game's thread
// reads while the writer's thread writes, so every method may be called
// from both at once.
class FileStore {
 public:
  // Nothing when it went well, else why not, as "cannot be created (Not a directory)".
  using Problem = std::optional<std::string>;

  virtual ~FileStore() = default;

  // Readies the folder for writing; a Problem means nothing may be written
  // there, though its files can still be read.
  virtual Problem Open() = 0;
  // How messages name a file: its path.
  virtual std::string Where(std::string_view name) const = 0;

  virtual FileRead Read(std::string_view name, size_t limit) const = 0;
  virtual bool Exists(std::string_view name) const = 0;
  // The names of its regular files, in no order.
  virtual std::vector<std::string> List() const = 0;
  // Whether the name is taken by something no file can replace: a folder,
  // a FIFO, a device, a link to one of those or to nothing. A write there
  // can never succeed, however often it is tried.
  virtual bool Blocked(std::string_view /*name*/) const { return false; }
  // The names that are Blocked now, in no order.
  virtual std::vector<std::string> BlockedNames() const { return {}; }
  // probe, when set, is told each moment of the write.
  virtual Problem Replace(std::string_view name, std::string_view text,
                          const FileStageProbe& probe = {}) = 0;
  // A file that is not there is no problem.
  virtual Problem Remove(std::string_view name) = 0;
  // Gives a file another name, replacing a file of that name in one step;
  // a Blocked `from` is refused, so a folder never takes a file's place.
  virtual Problem Rename(std::string_view from, std::string_view to,
                         const FileStageProbe& probe = {}) = 0;
  // Gives whatever the name holds, a file or not, a name nothing holds:
  // how a thing that cannot be read is kept aside.
  virtual Problem MoveAside(std::string_view from, std::string_view to) { return Rename(from, to); }
};

}  // namespace eg
