#pragma once

namespace eg {

class JsonWriter;
class Scene;

// The dump's groups for what the player is shown beyond the rules: the
// pictures on the board, the drag's ghost and travel time, a dragged item's
// aim, the effects' looks, the threat view, the countdowns, the bars'
// layout, the last board and the lost run's summary, each written only when
// the scene has that part.
class FeedbackDump {
 public:
  static void Write(JsonWriter& json, const Scene& scene);

 private:
  static void WritePictures(JsonWriter& json, const Scene& scene);
  static void WriteDrag(JsonWriter& json, const Scene& scene);
  static void WriteItemAim(JsonWriter& json, const Scene& scene);
  static void WriteEffectLooks(JsonWriter& json, const Scene& scene);
  static void WriteThreats(JsonWriter& json, const Scene& scene);
  static void WriteCountdowns(JsonWriter& json, const Scene& scene);
  static void WriteLayout(JsonWriter& json, const Scene& scene);
  static void WriteLastBoard(JsonWriter& json, const Scene& scene);
  static void WriteSummary(JsonWriter& json, const Scene& scene);
};

}  // namespace eg
