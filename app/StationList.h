#pragma once
// The station list file: records of three lines (address and two kept lines),
// read byte for byte. Qt-free, so it is tested without a display.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One station: the stream address and two lines kept but not used.
class TPrg {
public:
  std::string Address;
  std::string Line2;
  std::string Line3;
};

// Slot 0 is never filled; slots 1..N+1 hold the records in file order.
using TStationArray = std::vector<std::unique_ptr<TPrg>>;

// Splits at CR, LF or CR LF; a final line end adds no empty line; a NUL ends the content.
std::vector<std::string> SplitStationLines(std::string_view content);

// Fills the array from the lines. Throws Exception("List index out of bounds (%d)")
// at the first missing line, leaving the records made so far in place.
void FillStations(const std::vector<std::string>& lines, TStationArray& stations);

// Reads the file at path into the array. Throws Exception("Cannot open file ...")
// with the system's reason when it cannot be read, and a Czech message for a list
// that is no regular file (never waiting on a FIFO or device) or is saved as UTF-16;
// the array is then untouched. A leading UTF-8 byte-order mark is dropped.
void LoadStationsFromFile(const std::string& path, TStationArray& stations);

// What a station's address becomes for the player: a location with a scheme
// ("http://...") as it is, anything else as a local file, relative to programDir.
// A local file that does not exist or is no regular file is refused, with a
// Czech message for the user in `problem` and an empty `target`.
struct StationTarget {
  std::string target;
  std::string problem;
};
StationTarget ResolveStationAddress(const std::string& address, const std::string& programDir);
