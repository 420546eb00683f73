/*
 * Looks for the regular face by its file name and takes the bold one from beside it, falling back
 * to the regular file so that both paths are filled on success.
 */
#include "backends/sdl/FontFinder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace eg {
namespace {

namespace fs = std::filesystem;

// The error code keeps a missing or unreadable path from throwing; it just counts as no file.
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

bool FontFinder::FindIn(const std::string& folder, FontFiles& out) {
  if (folder.empty()) return false;
  const fs::path dir(folder);
  if (!IsFile(dir / "DejaVuSans.ttf")) return false;
  out.regular = (dir / "DejaVuSans.ttf").string();
  out.bold = IsFile(dir / "DejaVuSans-Bold.ttf") ? (dir / "DejaVuSans-Bold.ttf").string() : out.regular;
  return true;
}

bool FontFinder::Find(const std::string& hint, FontFiles& out, std::string& error) {
  // A hint decides alone: if it leads to no font, the search fails without trying the other
  // folders.
  if (!hint.empty()) {
    if (IsFile(hint)) {
      out.regular = hint;
      const fs::path bold = fs::path(hint).parent_path() / "DejaVuSans-Bold.ttf";
      // The bold face is paired only with DejaVuSans.ttf itself; another font given as the hint
      // serves for both weights.
      out.bold = IsFile(bold) && fs::path(hint).filename() == "DejaVuSans.ttf" ? bold.string() : hint;
      return true;
    }
    if (FindIn(hint, out)) return true;
    error = "No font at " + hint;
    return false;
  }
  std::vector<std::string> folders;
  if (const char* env = std::getenv("EG_FONT_DIR")) folders.push_back(env);
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/dejavu", "/usr/share/fonts/truetype",
                          "/usr/local/share/fonts", "/Library/Fonts"})
    folders.push_back(dir);
  for (const std::string& folder : folders)
    if (FindIn(folder, out)) return true;
  error = "DejaVu Sans not found; install fonts-dejavu-core or set EG_FONT_DIR";
  return false;
}

}  // namespace eg
