/*
 * Turns the station list file into records of three lines. The file is read whole with POSIX
 * calls, and it is refused when it is not a regular file, is over 16 MiB or looks like UTF-16. A
 * UTF-8 byte-order mark is dropped, the text is split into lines, and the lines are grouped by
 * three into slots from 1. A station address becomes a player target: kept as it is when it has a
 * scheme, otherwise checked as a local file.
 */
#include "app/StationList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Exception.h"
#include "player/MediaAddress.h"

std::vector<std::string> SplitStationLines(std::string_view content)
{
  // Anything after the first NUL is dropped; with no NUL, find gives npos and substr keeps
  // everything.
  content = content.substr(0, content.find('\0'));
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    const size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(content.substr(start));
      break;
    }
    lines.emplace_back(content.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one line end: "a\r\n\nb" gives "a", "" and "b".
    if (content[end] == '\r' && start < content.size() && content[start] == '\n')
      ++start;
  }
  return lines;
}

void FillStations(const std::vector<std::string>& lines, TStationArray& stations)
{
  const int32_t count = static_cast<int32_t>(lines.size());
  const int32_t last = (count - 1) / 3;  // truncates towards zero: no lines give 0
  stations.clear();
  // Slot 0 stays null; records go to slots 1..last+1.
  stations.resize(static_cast<size_t>(last) + 2);
  auto line = [&](int32_t index) -> const std::string& {
    if (index >= count)
      throw Exception(FormatText("List index out of bounds (%d)", index));
    return lines[static_cast<size_t>(index)];
  };
  for (int32_t i = 0; i <= last; ++i) {
    auto& record = stations[static_cast<size_t>(i) + 1];
    record = std::make_unique<TPrg>();
    record->Address = line(3 * i);
    record->Line2 = line(3 * i + 1);
    record->Line3 = line(3 * i + 2);
  }
}

namespace {

// A list of a few stations is a few hundred bytes; anything near this is not one.
constexpr off_t kMaxStationFileSize = 16 * 1024 * 1024;

[[noreturn]] void FailToOpen(const std::string& path, int error)
{
  throw Exception(FormatText("Cannot open file \"%s\". %s", path.c_str(), std::strerror(error)));
}

// Closes the descriptor on every way out.
struct FileDescriptor {
  int fd;
  ~FileDescriptor()
  {
    if (fd >= 0)
      close(fd);
  }
};

std::string ReadRegularFile(const std::string& path)
{
  // Non-blocking, so that a FIFO without a writer cannot hold the start.
  const FileDescriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0)
    FailToOpen(path, errno);
  struct stat info {};
  if (fstat(file.fd, &info) != 0)
    FailToOpen(path, errno);
  if (S_ISDIR(info.st_mode))
    FailToOpen(path, EISDIR);
  if (!S_ISREG(info.st_mode))
    throw Exception(FormatText("Seznam stanic \"%s\" není obyčejný soubor.", path.c_str()));
  if (info.st_size > kMaxStationFileSize)
    FailToOpen(path, EFBIG);
  // Sized from fstat. The loop reads until that size or an early end, and the resize trims to what
  // was actually read.
  std::string content(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t got = read(file.fd, content.data() + done, content.size() - done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      FailToOpen(path, errno);
    if (got == 0)
      break;  // the file shrank meanwhile
    done += static_cast<size_t>(got);
  }
  content.resize(done);
  return content;
}

// UTF-16 with or without a byte-order mark: text whose first or second byte is NUL.
bool LooksLikeUtf16(std::string_view content)
{
  // Two NULs or none at the start do not count; "a\0" or "\0a" does.
  return content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF") ||
         (content.size() >= 2 && (content[0] == '\0') != (content[1] == '\0'));
}

}  // namespace

void LoadStationsFromFile(const std::string& path, TStationArray& stations)
{
  const std::string bytes = ReadRegularFile(path);
  std::string_view content = bytes;
  if (LooksLikeUtf16(content))
    throw Exception(FormatText("Seznam stanic \"%s\" je uložen v kódování UTF-16. Uložte jej jako UTF-8 nebo ANSI.",
                               path.c_str()));
  // Dropped so that the first address does not begin with the mark.
  if (content.starts_with("\xEF\xBB\xBF"))
    content.remove_prefix(3);
  FillStations(SplitStationLines(content), stations);
}

StationTarget ResolveStationAddress(const std::string& address, const std::string& programDir)
{
  // An address with a scheme passes unchecked, whether or not it names a reachable stream.
  if (HasScheme(address))
    return {address, ""};
  if (address.empty())
    return {"", "Seznam stanic neobsahuje adresu stanice."};
  // For example, "clips/a.mp4" with programDir "/opt/p/" becomes "/opt/p/clips/a.mp4".
  const std::string path = address.front() == '/' ? address : programDir + address;
  std::error_code error;
  // The error_code form does not throw; a status that cannot be read counts as a missing file.
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status))
    return {"", FormatText("Stanici nelze přehrát: soubor \"%s\" neexistuje.", path.c_str())};
  if (!std::filesystem::is_regular_file(status))
    return {"", FormatText("Stanici nelze přehrát: \"%s\" není obyčejný soubor.", path.c_str())};
  return {path, ""};
}
