#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace eg {

class SceneObject;

// Tells the player once, on screen, that progress cannot be saved and why,
// as soon as the data folder finds out (at start, or when a write fails);
// the console heard it from the folder itself. The notice stands over
// everything for a few seconds of real time, then goes.
class SaveNotice : public Behaviour {
 public:
  static constexpr const char* kPanelName = "SaveNoticePanel";
  static constexpr const char* kTextName = "SaveNoticeText";
  static constexpr double kShownSeconds = 6;

  void OnFrame() override;

 private:
  void Show(const std::string& why);

  Ref<SceneObject> canvas_;
  double hideAt_ = 0;
};

}  // namespace eg
