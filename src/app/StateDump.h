#pragma once
#include <string>

namespace eg {

class Engine;
class JsonWriter;
class RecordingAudioSink;

// The game state as one line of JSON, for scripts and tests. Sounds and log
// lines are those since the previous dump.
class StateDump {
 public:
  StateDump(Engine& engine, RecordingAudioSink* sounds) : engine_(engine), sounds_(sounds) {}
  std::string Take();

 private:
  void WriteScene(JsonWriter& json) const;
  void WriteBoard(JsonWriter& json) const;
  void WritePieces(JsonWriter& json) const;
  void WriteItems(JsonWriter& json) const;
  void WriteCamera(JsonWriter& json) const;
  void WriteSpawns(JsonWriter& json) const;
  void WriteUi(JsonWriter& json) const;
  void WriteOffers(JsonWriter& json) const;
  void WriteAudio(JsonWriter& json);
  void WritePrefs(JsonWriter& json) const;
  void WriteLog(JsonWriter& json);

  Engine& engine_;
  RecordingAudioSink* sounds_;
  size_t logMark_ = 0;
};

}  // namespace eg
