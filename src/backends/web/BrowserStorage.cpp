/*
 * Passes both calls to the page's EgStorage object; the folder arrives there as an address in the
 * module's memory, not a script string.
 */
#include "backends/web/BrowserStorage.h"

#include <emscripten.h>

EM_JS(int, eg_storage_keep, (const char* folder), { return EgStorage.keep(folder); });
EM_JS(int, eg_storage_held, (), { return EgStorage.held() ? 1 : 0; });

namespace eg {

int BrowserStorage::Keep(const std::string& folder) { return eg_storage_keep(folder.c_str()); }

bool BrowserStorage::Held() { return eg_storage_held() != 0; }

}  // namespace eg
