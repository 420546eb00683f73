#pragma once
#include <string>

#include "engine/DiskFileStore.h"

namespace eg {

// The page's data folder: the in-memory file system's folder that
// BrowserStorage keeps in the browser's storage. Only the tab that holds
// the folder's lock writes it; in another tab of the page it opens as a
// folder another game holds, and the game plays without saving.
class BrowserFileStore : public DiskFileStore {
 public:
  BrowserFileStore(std::string dir, bool held) : DiskFileStore(std::move(dir)), held_(held) {}

  Problem Open() override;

 private:
  bool held_;
};

}  // namespace eg
