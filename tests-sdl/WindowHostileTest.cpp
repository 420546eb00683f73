// The window where the machine is against it: no audio device, no fonts, a
// data folder it cannot write. (No display at all: WindowEndToEndTest.)
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Files.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::ReadText;

class WindowHostile : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    dir_ = fs::temp_directory_path() / ("eg-window-hostile-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::all);
  }
  void TearDown() override {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::end(it); it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // The game in a small window with a short script; its exit code, and its
  // standard error in err_.
  int Run(const std::string& name, const std::string& extra, const std::string& prefix = "") {
    const fs::path script = dir_ / (name + ".txt");
    std::ofstream(script) << "load Game\nframes 20\n";
    fs::permissions(script, fs::perms::all);
    png_ = dir_ / (name + ".png");
    errFile_ = dir_ / (name + ".err");
    const std::string command = prefix + "'" + EG_BINARY + "' --seed 1 --window 270x585 --script '" +
                                script.string() + "' --screenshot '" + png_.string() + "' " +
                                extra + " 2>'" + errFile_.string() + "'";
    const int status = std::system(command.c_str());
    err_ = ReadText(errFile_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string DataDir(const std::string& name) {
    const fs::path data = dir_ / name;
    fs::create_directories(data);
    fs::permissions(data, fs::perms::all);
    return "--data-dir '" + data.string() + "'";
  }

  fs::path dir_, png_, errFile_;
  std::string err_;
};

// The reddest 12-pixel patch of the window's lower third: the notice's panel
// is the only red there.
double Redness(const fs::path& png) {
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  if (!raw) return -1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  double best = -1;
  for (int y = s->h * 2 / 3; y + 12 < s->h; y += 6)
    for (int x = 0; x + 12 < s->w; x += 6) {
      double r = 0, g = 0;
      for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 12; ++dx) {
          const auto* p = static_cast<const uint8_t*>(s->pixels) + (y + dy) * s->pitch + (x + dx) * 4;
          r += p[0] / 255.0;
          g += p[1] / 255.0;
        }
      best = std::max(best, (r - g) / 144);
    }
  SDL_FreeSurface(s);
  return best;
}

TEST_F(WindowHostile, WithoutAnAudioDeviceTheGamePlaysSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(Run("silent", DataDir("silent-data") + " --verbose"), 0) << err_;
  EXPECT_TRUE(fs::exists(png_));
  EXPECT_NE(err_.find("No audio device"), std::string::npos) << err_;
}

// ALSA looking for a card that is not there prints its own complaints;
// the console shows the game's one line, and nothing else.
TEST_F(WindowHostile, WithoutAnAudioDeviceTheConsoleSaysSoInOneLine) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:99,0", 1);
  const int code = Run("alsa", DataDir("alsa-data"));
  unsetenv("AUDIODEV");
  EXPECT_EQ(code, 0) << err_;
  EXPECT_EQ(err_, "endless-gambit: no audio device found; the sound is off\n");
}

TEST_F(WindowHostile, WithoutItsFontsTheWindowSaysWhichAndStops) {
  EXPECT_EQ(Run("no-fonts", DataDir("fonts-data") + " --font /no/such/fonts"), 1);
  EXPECT_NE(err_.find("No font at /no/such/fonts"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(png_));
}

// Without a home the progress goes where the game was started: it says where.
TEST_F(WindowHostile, WithoutAHomeItSaysWhereTheProgressIsKept) {
  const std::string prefix = "cd '" + dir_.string() + "' && env -u HOME -u XDG_DATA_HOME ";
  EXPECT_EQ(Run("homeless", "", prefix), 0) << err_;
  const fs::path data = fs::canonical(dir_) / "endless-gambit-data";
  EXPECT_NE(err_.find("progress is kept in \"" + data.string() + "\""), std::string::npos) << err_;
  EXPECT_TRUE(fs::exists(data / "preferences.txt") || fs::is_directory(data));
}

// Told once on the console and on screen, over the board; it plays on.
TEST_F(WindowHostile, AReadOnlyDataFolderIsShownToThePlayerOnce) {
  if (::geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to drop root";
  const std::string prefix =
      ::geteuid() == 0 ? "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  ASSERT_EQ(Run("writable", DataDir("writable-data"), prefix), 0) << err_;
  const double usual = Redness(png_);
  const fs::path data = dir_ / "read-only";
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  ASSERT_EQ(Run("read-only", "--data-dir '" + data.string() + "'", prefix), 0) << err_;
  EXPECT_EQ(err_, "Progress cannot be saved: the data folder \"" + data.string() +
                      "\" is read-only (Permission denied)\n");
  EXPECT_GT(Redness(png_), usual + 0.2) << "no notice on screen";
}

}  // namespace
}  // namespace eg
