// Any bytes as "preferences.txt": it opens without a fault; a file with bad
// lines is copied aside whole; and whatever was read survives a save and a
// second opening unchanged, so no readable value is ever lost.
#include <map>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/MemoryFileStore.h"
#include "engine/PersistentData.h"
#include "engine/PreferenceStore.h"

namespace {

using eg::PersistentData;
using eg::PreferenceStore;

// A store of the folder as a game opens it.
struct Opened {
  explicit Opened(const std::shared_ptr<eg::FileStore>& folder)
      : files({}, &log, PersistentData::Writes::AtOnce, folder) {
    prefs.Open(files, &log);
  }
  eg::Log log;
  PersistentData files;
  PreferenceStore prefs;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // In memory: no disk in the loop, and nothing left behind between inputs.
  auto folder = std::make_shared<eg::MemoryFileStore>();
  const std::string input = eg::fuzz::Text(data, size);
  folder->Replace(PreferenceStore::kFileName, input);

  std::map<std::string, PreferenceStore::Value> read;
  {
    Opened first(folder);
    read = first.prefs.All();
    if (!first.prefs.SetAsidePath().empty() &&
        folder->Read(first.prefs.SetAsidePath(), size).text != input)
      eg::fuzz::Fail();
    // Writes the whole store back, as any change does.
    first.prefs.SetInteger("fuzz-written", 1);
  }
  Opened second(folder);
  auto again = second.prefs.All();
  read.erase("fuzz-written");
  if (again.erase("fuzz-written") != 1 || again != read || !second.prefs.SetAsidePath().empty())
    eg::fuzz::Fail();
  return 0;
}
