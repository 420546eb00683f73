#include "backends/web/BrowserStorage.h"

#include <emscripten.h>

EM_JS(int, eg_storage_keep, (const char* folder), { return EgStorage.keep(folder); });

namespace eg {

int BrowserStorage::Keep(const std::string& folder) { return eg_storage_keep(folder.c_str()); }

}  // namespace eg
