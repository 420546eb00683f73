#pragma once

namespace eg {

class Engine;
class JsonWriter;

// The dump's advertising groups: the menu's remove-ads offer, the game's ad
// controller, the house ads' state while they are the network, and every
// call made to the network since the last dump (taken, so the next dump
// starts afresh).
class AdsDump {
 public:
  static void Write(JsonWriter& json, Engine& engine);

 private:
  static void WriteOffer(JsonWriter& json, const Engine& engine);
  static void WriteController(JsonWriter& json, const Engine& engine);
  static void WriteHouse(JsonWriter& json, const Engine& engine);
  static void WriteCalls(JsonWriter& json, Engine& engine);
};

}  // namespace eg
