// Replay files as the game reads them: whatever the bytes, decoding returns
// a replay or a message, and a replay it accepts saves and reads back equal.
#include "FuzzTarget.h"

#include "engine/replay/ReplayFile.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::ReplayLoad load = engine::DecodeReplay(text, VOLTCHAIN_VERSION);
  if (!load) {
    if (load.error.empty()) std::abort();
    return 0;
  }
  if (!engine::CheckReplay(*load.data).empty()) std::abort();
  const engine::ReplayLoad again = engine::DecodeReplay(engine::EncodeReplay(*load.data), VOLTCHAIN_VERSION);
  if (!again || again.data->events.size() != load.data->events.size() || again.data->frames != load.data->frames ||
      again.data->seed != load.data->seed || again.data->options != load.data->options ||
      again.data->saveData != load.data->saveData)
    std::abort();
  return 0;
}
