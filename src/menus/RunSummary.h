// The card that sums up a lost run.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Vec2.h"

namespace eg {

class LayoutRect;
class SceneHandOver;
class SceneObject;
class UIImage;
class UIText;

// The card shown when the king is lost: what took the king, the score the
// run reached, the best score, and the checkpoint the next run starts from.
// It shows over the board first, with the piece that took the king lifted
// over the shade at its place (the panel moves aside when it would cover
// it), and the menu scene takes it over (through the engine's hand-over)
// until a tap or its time is up. Its time runs on real time. Its Share
// button hands the score, the best and the seed to the device (a share
// sheet, else the clipboard); from then on the card stays until tapped, so
// that the player sees how it went.
class RunSummary : public Behaviour {
 public:
  static constexpr float kSeconds = 4;

  SceneObject* card = nullptr;  // a shade over the whole screen, with the panel on it
  UIText* scoreText = nullptr;
  UIText* bestText = nullptr;
  UIText* checkpointText = nullptr;
  UIText* shareCaption = nullptr;      // "Share", then how the sharing went
  UIText* causeText = nullptr;         // "Taken by a bishop"
  LayoutRect* panel = nullptr;
  SceneObject* capturerMark = nullptr;  // over the shade, under the panel
  UIImage* capturerPicture = nullptr;
  // Raised when the player taps the card away, not when its time runs out.
  Event<> OnDismissed;

  struct Numbers {
    int32_t score = 0;
    int32_t best = 0;
    int32_t checkpoint = 0;
    bool newBest = false;
  };

  // The piece that took the king: its kind (a piece code), and over the
  // board its picture and where it stands on the screen, in pixels.
  struct Capturer {
    int32_t code = -1;
    std::string sprite;
    Vec2 screen;
    float size = 0;  // a cell's width on the screen
  };

  void OnStart() override;
  void OnFrame() override;

  // Told before the summary shows.
  void SetCapturer(const Capturer& capturer) { capturer_ = capturer; }
  const Capturer& TakenBy() const { return capturer_; }
  // "Taken by a bishop", or empty when no piece took the king.
  static std::string CauseText(int32_t code);

  void Show(const Numbers& numbers, float seconds = kSeconds);
  // The tap on the card.
  void Dismiss();
  // The Share button.
  void Share();
  // What Share hands over.
  static std::string ShareText(const Numbers& numbers, uint64_t seed);
  bool Shown() const;
  const Numbers& Summary() const { return numbers_; }
  float SecondsLeft() const { return secondsLeft_; }
  // Leaves the card, as it is now, for the next scene's summary to show.
  void HandOver(SceneHandOver& handOver) const;

 private:
  void Hide();
  void Write();
  void ShowCapturer();
  void KeepPanelClear();

  Numbers numbers_;
  Capturer capturer_;
  float secondsLeft_ = 0;
  bool held_ = false;  // shared: no more countdown
};

}  // namespace eg
