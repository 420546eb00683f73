/*
 * Adds two entries to a JSON object the caller has open: a "device" group of values as they stand
 * now, and a "deviceCalls" array that empties the engine's list of calls as it is written.
 */
#include "app/DeviceDump.h"

#include "app/JsonWriter.h"
#include "engine/Engine.h"
#include "flow/DeviceHooks.h"

namespace eg {

void DeviceDump::Write(JsonWriter& json, Engine& engine) {
  const Screen::Insets& inset = engine.screen.safeArea;
  json.Key("device").BeginObject();
  json.Field("vibration", DeviceHooks::VibrationOn(engine));
  json.Field("reducedMotion", engine.device.PrefersReducedMotion());
  json.Field("screenOn", engine.device.ScreenKeptOn());
  // Clockwise from the top; a reader tells the four sides apart by position alone.
  json.Key("safeArea").BeginArray().Int(inset.top).Int(inset.right).Int(inset.bottom).Int(inset.left).EndArray();
  json.EndObject();
  json.Key("deviceCalls").BeginArray();
  for (const DeviceCall& call : engine.device.TakeCalls()) {
    json.BeginObject().Field("name", call.name).Key("args").BeginArray();
    for (const std::string& arg : call.args) json.String(arg);
    json.EndArray().EndObject();
  }
  json.EndArray();
}

}  // namespace eg
