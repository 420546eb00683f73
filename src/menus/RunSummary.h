// The card that sums up a lost run.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace eg {

class SceneHandOver;
class SceneObject;
class UIText;

// The card shown when the king is lost: the score the run reached, the
// best score, and the checkpoint the next run starts from. It shows over
// the board first, and the menu scene takes it over (through the engine's
// hand-over) until a tap or its time is up. Its time runs on real time.
// Its Share button hands the score, the best and the seed to the device
// (a share sheet, else the clipboard); from then on the card stays until
// tapped, so that the player sees how it went.
class RunSummary : public Behaviour {
 public:
  static constexpr float kSeconds = 4;

  SceneObject* card = nullptr;  // a shade over the whole screen, with the panel on it
  UIText* scoreText = nullptr;
  UIText* bestText = nullptr;
  UIText* checkpointText = nullptr;
  UIText* shareCaption = nullptr;  // "Share", then how the sharing went
  // Raised when the player taps the card away, not when its time runs out.
  Event<> OnDismissed;

  struct Numbers {
    int32_t score = 0;
    int32_t best = 0;
    int32_t checkpoint = 0;
    bool newBest = false;
  };

  void OnStart() override;
  void OnFrame() override;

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

  Numbers numbers_;
  float secondsLeft_ = 0;
  bool held_ = false;  // shared: no more countdown
};

}  // namespace eg
