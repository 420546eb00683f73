#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/DeviceServices.h"
#include "engine/FrameDriver.h"

namespace eg {

class Engine;
class GlyphSource;
class SoundBank;
class SpriteArtSource;

// A backend that shows the game to a player (the window, the page), as
// the app drives it: opened on the engine, its fonts' glyphs for the art,
// the art to draw with, its sound, its device services, and its frames
// (FrameDriver). The
// engine it is opened on, the art and the sounds must outlive it.
class Backend : public FrameDriver {
 public:
  // Its screen, input and fonts; sets engine.screen. False, saying why in
  // `error`, when it cannot.
  virtual bool Open(Engine& engine, std::string& error) = 0;
  // The glyphs of its fonts, for the art; valid once open.
  virtual GlyphSource& Glyphs() = 0;
  // What sprite names are drawn with; nothing is drawn before it is given.
  virtual void UseArt(SpriteArtSource& art) = 0;
  // The system's sound with the game's clips, made the engine's sink;
  // silent, with a line in the engine's log, where there is none.
  virtual void OpenAudio(const SoundBank& sounds) = 0;
  virtual bool AudioOpen() const = 0;
  // The system's vibration, screen lock and sharing, for the engine's device.
  virtual std::unique_ptr<DeviceServices> MakeDevice() = 0;

  // For a replay's viewer. Before Open: a game area of w × h pixels of its
  // own, scaled to the screen (the size a replay was recorded at).
  virtual void ShowAtSize(int /*w*/, int /*h*/) {}
  // Drawn under the engine's own scene each frame, with no input of its
  // own: the replayed game under the viewer's controls. Null for none.
  virtual void SetUnderlay(Engine* /*under*/) {}
  // Told of the keys the game does not take, by name: "Space", "Right",
  // "Left", "Home", "End", "Q", "-", "=".
  virtual void OnKey(std::function<void(const std::string& key)> /*listener*/) {}
};

}  // namespace eg
