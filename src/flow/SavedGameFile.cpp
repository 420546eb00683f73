#include "flow/SavedGameFile.h"

#include "types/PrefKeys.h"
#include "engine/Engine.h"

namespace eg {

namespace {
constexpr int kMaxSetAsides = 1000;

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
// the folder here would put its system calls inside a frame of play.
bool SavedGameFile::Write(const std::vector<std::string>& lines, int32_t checkpoint) const {
  const std::string next = NextName(checkpoint);
  if (!engine.files.WriteAllLines(next, lines)) {
    engine.log.Write("Could not write the saved game for the checkpoint " +
                     std::to_string(checkpoint) + "; the last checkpoint stays");
    return false;
  }
  engine.prefs.SetInteger(prefs::kLastScore, checkpoint);
  // Should the rename fail, the next read finishes it.
  engine.files.Rename(next, kFileName);
  return true;
}

void SavedGameFile::ClearLeftovers() const {
  RemoveLeftovers(NextName(engine.prefs.GetInteger(prefs::kLastScore, 0)));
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
  if (files.Exists(next)) files.Rename(next, kFileName);
  auto lines = files.ReadAllLines(kFileName);
  if (!lines)
    engine.log.Write("No saved game " + Quoted(kFileName) + " for the checkpoint " +
                     std::to_string(checkpoint) + "; the run starts at 0");
  return lines;
}

void SavedGameFile::SetAside(const std::string& reason) const {
  PersistentData& files = engine.files;
  std::string kept;
  for (int n = 1; n <= kMaxSetAsides && kept.empty(); ++n) {
    const std::string aside = kFileName + std::string(kUnreadableSuffix) + std::to_string(n);
    if (!files.Exists(aside) && files.Rename(kFileName, aside)) kept = aside;
  }
  engine.log.Write("Saved game " + Quoted(kFileName) + " is unreadable (" + reason + "); " +
                   (kept.empty() ? "left where it is" : "kept as " + Quoted(kept)) +
                   "; the run starts at 0");
}

void SavedGameFile::Delete() const {
  RemoveLeftovers({});
  if (engine.files.Exists(kFileName)) engine.files.Delete(kFileName);
}

}  // namespace eg
