#pragma once
#include <string>

namespace eg {

// How a text handed to Share went out.
enum class ShareWay {
  Sheet,      // the system's share sheet took it
  Clipboard,  // copied, for the player to paste
  None,       // neither: nothing to share with here
};

// What the phone or computer the game runs on offers beyond the screen, the
// pointer and the sound. Each backend has its own; where a system lacks one
// (a desktop cannot vibrate) the call does nothing.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  // A short buzz of the phone.
  virtual void Vibrate(int milliseconds) = 0;
  // Keeps the screen from dimming and locking (true) until let go (false).
  virtual void KeepScreenOn(bool on) = 0;
  // Offers the text to other apps where the system can, else copies it.
  virtual ShareWay Share(const std::string& text) = 0;
  // The player asked the system for less motion on the screen.
  virtual bool PrefersReducedMotion() const = 0;
};

}  // namespace eg
