#pragma once

namespace eg {

class JsonWriter;
class Scene;

// The dump's item groups: the bar, the shop, the wheel and the running
// effects, each written only when the scene has that part.
class ItemsDump {
 public:
  static void Write(JsonWriter& json, const Scene& scene);

 private:
  static void WriteBar(JsonWriter& json, const Scene& scene);
  static void WriteShop(JsonWriter& json, const Scene& scene);
  static void WriteWheel(JsonWriter& json, const Scene& scene);
  static void WritePrizeShown(JsonWriter& json, const Scene& scene);
  static void WriteEffects(JsonWriter& json, const Scene& scene);
};

}  // namespace eg
