// The station list reader on arbitrary bytes: an error or records, never a crash;
// then what each address would become for the player.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/StationList.h"
#include "platform/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  TStationArray stations;
  try {
    FillStations(SplitStationLines(std::string_view(reinterpret_cast<const char*>(data), size)), stations);
  } catch (const Exception&) {
  }
  // Each address becomes a location, a path beside the program, or a refusal.
  for (const auto& record : stations)
    if (record)
      ResolveStationAddress(record->Address, "/nonexistent-program-directory/");
  return 0;
}
