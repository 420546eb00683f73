#pragma once
#include <string>

namespace eg {

// The browser's storage behind a folder of the in-memory file system
// (BrowserStorage.js): its files are loaded from the page's storage, and
// each change reaches the storage in the same call, so files written
// through a temporary file and a rename survive a reload whole.
class BrowserStorage {
 public:
  // Fills the folder (made if need be) from the storage and mirrors it
  // from now on: the number of files it got back, or -1 when the browser
  // keeps nothing for the page.
  static int Keep(const std::string& folder);
  // Whether this tab keeps the folder: another tab of the page may hold it.
  static bool Held();
};

}  // namespace eg
