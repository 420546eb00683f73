#include "flow/SavedGameFile.h"

#include "types/PrefKeys.h"
#include "engine/Engine.h"

namespace eg {

namespace {
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }
}  // namespace

std::string SavedGameFile::NextName(int32_t checkpoint) {
  return std::string(kFileName) + kNextSuffix + std::to_string(checkpoint);
}

// Staged files that were never counted, and temporaries of writes that
// died half way; keep names the one staged file still to be used.
void SavedGameFile::RemoveLeftovers(const std::string& keep) const {
  PersistentData& files = engine.files;
  files.RemoveAbandonedTemporaries(kFileName);
  const std::string staged = std::string(kFileName) + kNextSuffix;
  for (const std::string& name : files.FileNames())
    if (name.starts_with(staged) && name != keep && name.find(".tmp-") == std::string::npos)
      files.Delete(name);
}

// Leftovers of an earlier life are for the next start to clear: listing
// the folder here would put its system calls inside a frame of play. The
// checkpoint reads see at once reaches the disk only after its file.
bool SavedGameFile::Write(const std::vector<std::string>& lines, int32_t checkpoint) const {
  // One checkpoint on its way at a time: the disk is never more than one
  // behind, and a staged file is not written over before it is renamed.
  if (engine.prefs.Waiting(prefs::kLastScore)) engine.files.Flush();
  const std::string next = NextName(checkpoint);
  if (!engine.files.WriteAllLines(next, lines)) {
    engine.log.Write(CannotWrite(checkpoint));
    return false;
  }
  engine.prefs.SetIntegerPending(prefs::kLastScore, checkpoint);
  Engine& e = engine;
  engine.files.WhenWritten([&e, next, checkpoint](bool written) {
    if (!written) e.log.Write(CannotWrite(checkpoint));
    // A later write of the same checkpoint may have been renamed already.
    if (!written || !e.files.Exists(next)) return e.prefs.Withdraw(prefs::kLastScore, checkpoint);
    // Should the rename fail, the next read finishes it or reads the staged file.
    if (e.prefs.Confirm(prefs::kLastScore, checkpoint)) e.files.Rename(next, kFileName);
  });
  return true;
}

std::string SavedGameFile::CannotWrite(int32_t checkpoint) {
  return "Could not write the saved game for the checkpoint " + std::to_string(checkpoint) +
         "; the last checkpoint stays";
}

void SavedGameFile::ClearLeftovers() const {
  SetAsideBlockers();
  RemoveLeftovers(NextName(engine.prefs.GetInteger(prefs::kLastScore, 0)));
}

void SavedGameFile::SetAsideBlockers() const {
  const std::string staged = std::string(kFileName) + kNextSuffix;
  for (const std::string& name : engine.files.BlockedNames())
    if (name == kFileName || name.starts_with(staged))
      KeepAside(name, "cannot be read (" + engine.files.Read(name).problem + ")", "");
}

void SavedGameFile::ReadAhead() const {
  engine.files.Exists(NextName(engine.prefs.GetInteger(prefs::kLastScore, 0)));
  engine.files.Read(kFileName);
}

// The start has cleared what an earlier life left; the staged file of the
// stored checkpoint is all that counts here.
std::optional<std::vector<std::string>> SavedGameFile::Read() const {
  const int32_t checkpoint = engine.prefs.GetInteger(prefs::kLastScore, 0);
  const std::string next = NextName(checkpoint);
  PersistentData& files = engine.files;
  readFrom_ = kFileName;
  // Where the rename cannot be made, the staged file is the only copy; and
  // it is not made before the disk holds its checkpoint.
  const bool counted = !engine.prefs.Waiting(prefs::kLastScore);
  if (files.Exists(next) && (!counted || !files.Rename(next, kFileName))) readFrom_ = next;
  const FileRead read = files.Read(readFrom_);
  if (read.Ok()) return PersistentData::SplitLines(*read.text);
  if (read.missing)
    engine.log.Write("No saved game " + Quoted(kFileName) + " for the checkpoint " +
                     std::to_string(checkpoint) + "; the run starts at 0");
  else
    KeepAside(readFrom_, "cannot be read (" + read.problem + ")", "; the run starts at 0");
  return std::nullopt;
}

void SavedGameFile::SetAside(const std::string& reason) const {
  KeepAside(readFrom_, "is unreadable (" + reason + ")", "; the run starts at 0");
}

void SavedGameFile::KeepAside(const std::string& name, const std::string& what,
                              const std::string& then) const {
  std::string why;
  // Staged files too: a name of the staged kind would be cleared as a leftover.
  const std::optional<std::string> kept = engine.files.SetAside(name, why, nullptr, kFileName);
  engine.log.Write("Saved game " + Quoted(name) + " " + what + "; " +
                   (kept ? "kept as " + Quoted(*kept) : "left where it is (" + why + ")") + then);
}

void SavedGameFile::Delete() const {
  RemoveLeftovers({});
  if (engine.files.Exists(kFileName)) engine.files.Delete(kFileName);
}

}  // namespace eg
