#pragma once

namespace eg {

class Engine;
class JsonWriter;

// The dump's device groups: the vibration switch as it acts now, what the
// device says of reduced motion, whether the game keeps the screen on, the
// screen's safe area, and every call made to the device since the last
// dump (taken, so the next dump starts afresh).
class DeviceDump {
 public:
  static void Write(JsonWriter& json, Engine& engine);
};

}  // namespace eg
