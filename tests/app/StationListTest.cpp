/*
 * Tests the station list loader through four functions. SplitStationLines turns content into
 * lines. FillStations groups each three lines into one record, starting at slot 1, and reports the
 * first missing line as an Exception. LoadStationsFromFile reads a file, refusing missing files,
 * directories, special files, UTF-16 and huge files with messages of their own.
 * ResolveStationAddress maps an address to a target or to a problem. File tests create their files
 * under the temporary directory and remove them again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/StationList.h"
#include "platform/Exception.h"

namespace {

// Fills an array from content and returns the error text ("" when none).
std::string Fill(const std::string& content, TStationArray& stations)
{
  // Records filled before the throw stay in the array, which the tests then inspect.
  try {
    FillStations(SplitStationLines(content), stations);
  } catch (const Exception& error) {
    return error.what();
  }
  return "";
}

// An ASSERT failing here returns from this helper only; the calling test goes on.
void ExpectRecord(const TStationArray& stations, size_t slot, const char* address, const char* line2, const char* line3)
{
  ASSERT_LT(slot, stations.size());
  ASSERT_TRUE(stations[slot]);
  EXPECT_EQ(stations[slot]->Address, address);
  EXPECT_EQ(stations[slot]->Line2, line2);
  EXPECT_EQ(stations[slot]->Line3, line3);
}

}  // namespace

TEST(StationLines, AllLineEndsSplitAlikeAndAFinalEndAddsNoLine)
{
  const std::vector<std::string> expected = {"a", "", "c "};
  // LF, CR, CRLF and mixed ends all split alike, and the trailing space of "c " is kept.
  for (const char* content : {"a\n\nc ", "a\r\rc ", "a\r\n\r\nc ", "a\r\n\nc \r\n", "a\r\rc \n"})
    EXPECT_EQ(SplitStationLines(content), expected) << content;
  EXPECT_TRUE(SplitStationLines("").empty());
  // A lone line end still yields one empty line.
  EXPECT_EQ(SplitStationLines("\n").size(), 1u);
}

TEST(StationLines, NulEndsTheContentAndAByteOrderMarkStays)
{
  // The length 15 keeps the NUL inside the string; splitting stops at it, so "tw" is the last
  // line.
  EXPECT_EQ(SplitStationLines(std::string("one\ntw\0o\nthree", 15)), (std::vector<std::string>{"one", "tw"}));
  // The byte order mark stays at this level; only the file loader strips it.
  EXPECT_EQ(SplitStationLines("\xEF\xBB\xBFhttp://x\n")[0], "\xEF\xBB\xBFhttp://x");
}

TEST(Stations, WholeRecordsFillSlotsFromOne)
{
  TStationArray stations;
  // Three lines make one record in slot 1; slot 0 stays empty.
  EXPECT_EQ(Fill("http://a \nA\nB\n", stations), "");
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_FALSE(stations[0]);
  ExpectRecord(stations, 1, "http://a ", "A", "B");

  // Filling the same array again replaces its content, and a last line without an end still
  // counts.
  EXPECT_EQ(Fill("1\n2\n3\n4\n5\n6", stations), "");
  ASSERT_EQ(stations.size(), 3u);
  ExpectRecord(stations, 1, "1", "2", "3");
  ExpectRecord(stations, 2, "4", "5", "6");
}

TEST(Stations, IncompleteRecordFailsAtTheFirstMissingLine)
{
  TStationArray stations;
  EXPECT_EQ(Fill("1\n2\n3\n\n", stations), "List index out of bounds (4)");
  ASSERT_EQ(stations.size(), 3u);
  ExpectRecord(stations, 1, "1", "2", "3");
  ExpectRecord(stations, 2, "", "", "");

  EXPECT_EQ(Fill("1\n2\n3\n4\n5", stations), "List index out of bounds (5)");
  ExpectRecord(stations, 2, "4", "5", "");

  EXPECT_EQ(Fill(std::string("1\n2\0\n3", 6), stations), "List index out of bounds (2)");
  ExpectRecord(stations, 1, "1", "2", "");
}

TEST(Stations, EmptyContentGivesOneEmptyRecordAndIndexZero)
{
  TStationArray stations;
  EXPECT_EQ(Fill("", stations), "List index out of bounds (0)");
  ASSERT_EQ(stations.size(), 2u);
  ExpectRecord(stations, 1, "", "", "");
}

TEST(Stations, MissingFileNamesPathAndReasonAndLeavesTheArray)
{
  const auto path = std::filesystem::temp_directory_path() / "zz-no-such-dir" / "tvstations.txt";
  TStationArray stations;
  try {
    LoadStationsFromFile(path.string(), stations);
    FAIL() << "no error";
  } catch (const Exception& error) {
    // The message names the path and the system's reason, and the array is left untouched.
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + path.string() + "\". No such file or directory");
  }
  EXPECT_TRUE(stations.empty());

  const auto folder = std::filesystem::temp_directory_path() / "zz-stations-folder" / "tvstations.txt";
  std::filesystem::create_directories(folder);
  try {
    LoadStationsFromFile(folder.string(), stations);
    FAIL() << "no error";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + folder.string() + "\". Is a directory");
  }
  std::filesystem::remove_all(folder.parent_path());
}

TEST(Stations, FileIsReadByteForByteWithoutItsByteOrderMark)
{
  const auto path = std::filesystem::temp_directory_path() / "zz-stations-test.txt";
  // A byte order mark, CRLF ends and bytes that are not UTF-8; the bytes must arrive unchanged.
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF/tmp/k\xE1m.mp4\r\nN\xE1zev\r\n\r\n";
  TStationArray stations;
  LoadStationsFromFile(path.string(), stations);
  ExpectRecord(stations, 1, "/tmp/k\xE1m.mp4", "N\xE1zev", "");
  std::filesystem::remove(path);
}

// Lists that cannot be read as text get a message of their own, at once: a FIFO
// without a writer must not hold the start.
TEST(Stations, Utf16AndFilesThatAreNoFilesAreRefusedWithAReason)
{
  const auto folder = std::filesystem::temp_directory_path() / "zz-stations-kinds";
  std::filesystem::create_directories(folder);
  const std::string fifo = (folder / "fifo").string();
  // Removes a FIFO left by an earlier run so that mkfifo can succeed.
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(folder / "utf16le", std::ios::binary) << std::string("\xFF\xFEh\0t\0", 6);
  // No byte order mark here; the loader must still refuse it as UTF-16.
  std::ofstream(folder / "utf16be", std::ios::binary) << std::string("\0h\0t\0t", 6);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
    {fifo, "není obyčejný soubor."},
    {"/dev/null", "není obyčejný soubor."},
    {(folder / "utf16le").string(), "je uložen v kódování UTF-16. Uložte jej jako UTF-8 nebo ANSI."},
    {(folder / "utf16be").string(), "je uložen v kódování UTF-16. Uložte jej jako UTF-8 nebo ANSI."},
  };
  for (const auto& item : cases) {
    TStationArray stations;
    try {
      LoadStationsFromFile(item.path, stations);
      ADD_FAILURE() << "no error for " << item.path;
    } catch (const Exception& error) {
      // The message quotes the path and then gives the reason for the case.
      EXPECT_EQ(std::string(error.what()), "Seznam stanic \"" + item.path + "\" " + item.reason);
    }
    EXPECT_TRUE(stations.empty());
  }
  std::filesystem::remove_all(folder);
}

// Only an address with a scheme reaches the library as a location; a local path is
// taken beside the program and must name a regular file.
TEST(StationAddress, LocationsPassPathsResolveBesideTheProgramOrAreRefused)
{
  // A clips folder and a demo.mp4 file stand in the folder given as the program's own.
  const auto folder = std::filesystem::temp_directory_path() / "zz-stations-program";
  std::filesystem::create_directories(folder / "clips");
  std::ofstream(folder / "demo.mp4") << "x";
  const std::string dir = folder.string() + "/";
  const struct {
    std::string address, target, problem;
  } cases[] = {
    {"http://127.0.0.1:8080/live.ts ", "http://127.0.0.1:8080/live.ts ", ""},
    {"udp://@:1234", "udp://@:1234", ""},
    {"demo.mp4", dir + "demo.mp4", ""},
    {dir + "demo.mp4", dir + "demo.mp4", ""},
    {dir + "demo.mp4 ", "", "Stanici nelze přehrát: soubor \"" + dir + "demo.mp4 \" neexistuje."},
    {"moved/clip.mp4", "", "Stanici nelze přehrát: soubor \"" + dir + "moved/clip.mp4\" neexistuje."},
    {"clip:1.mp4", "", "Stanici nelze přehrát: soubor \"" + dir + "clip:1.mp4\" neexistuje."},
    {"clips", "", "Stanici nelze přehrát: \"" + dir + "clips\" není obyčejný soubor."},
    {"/dev/null", "", "Stanici nelze přehrát: \"/dev/null\" není obyčejný soubor."},
    {"", "", "Seznam stanic neobsahuje adresu stanice."},
  };
  for (const auto& item : cases) {
    const StationTarget station = ResolveStationAddress(item.address, dir);
    EXPECT_EQ(station.target, item.target) << item.address;
    // In every case exactly one of target and problem is empty.
    EXPECT_EQ(station.problem, item.problem) << item.address;
  }
  std::filesystem::remove_all(folder);
}

TEST(Stations, HugeFileIsRefusedWithoutReadingIt)
{
  const auto path = std::filesystem::temp_directory_path() / "zz-stations-huge.txt";
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary) << "x";
  std::filesystem::resize_file(path, 1ull << 40);  // sparse: a terabyte that takes no disk
  TStationArray stations;
  try {
    LoadStationsFromFile(path.string(), stations);
    FAIL() << "no error";
  } catch (const Exception& error) {
    // The size alone refuses the file, so the test neither reads a terabyte nor waits for it.
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + path.string() + "\". File too large");
  }
  EXPECT_TRUE(stations.empty());
  std::filesystem::remove(path);
}
