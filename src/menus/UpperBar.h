#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace eg {

class LayoutRect;
class UIButton;
class UIText;

// The game scene's top bar; the game manager writes its labels. Beside the
// three counters it shows the best score and a thin line that fills as the
// score nears the winning score.
class UpperBar : public Behaviour {
 public:
  UIText* WhitePoints = nullptr;
  UIText* Score = nullptr;
  UIText* DarkPoints = nullptr;
  UIButton* SettingsMenuButton = nullptr;
  UIText* BestScore = nullptr;
  LayoutRect* progressFill = nullptr;  // stretched from the left over the share reached

  // How wide a digit is, as a share of the font's size: that of the game's
  // font (DejaVu Sans), and a little more for the browser's.
  static constexpr float kDigitWidth = 0.66f;

  void ShowBest(int32_t best);
  // share: the score over the winning score; kept within 0 … 1.
  void ShowProgress(float share);
  // A long balance takes a smaller font rather than a second line over
  // the caption below it.
  void OnFrame() override;

 private:
  void FitToWidth(UIText* counter, float& fullSize);

  float whitePointsSize_ = 0;  // the size each counter was made with
  float darkPointsSize_ = 0;
};

}  // namespace eg
