#include "backends/web/BrowserFileStore.h"

namespace eg {

// The same words as on a desktop, where a second game finds the folder locked.
FileStore::Problem BrowserFileStore::Open() {
  if (!held_) return std::string("is in use by another game");
  return DiskFileStore::Open();
}

}  // namespace eg
