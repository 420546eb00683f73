#pragma once
#include "platform/Behaviour.h"

namespace eg {

class UIButton;
class UIText;

// The game scene's top bar; the game manager writes its labels.
class UpperBar : public Behaviour {
 public:
  UIText* WhitePoints = nullptr;
  UIText* Score = nullptr;
  UIText* DarkPoints = nullptr;
  UIButton* SettingsMenuButton = nullptr;
};

}  // namespace eg
