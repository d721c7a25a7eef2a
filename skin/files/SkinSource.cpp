/*
 * Reads skin pictures either from a folder or from a packed container's entries, and loads whole
 * files with a size limit. When the exact folder name is missing, TacFolderSource::Read falls back
 * to a case-insensitive match. Both TacFolderSource::Read and MatchingPath use FindIgnoringCase,
 * which scans the entries of one folder and compares upper-cased names.
 */
#include "skin/files/SkinSource.h"

#include "platform/Exception.h"
#include "skin/files/SkinIni.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The file in `folder` whose name matches `name` ignoring case.
std::optional<fs::path> FindIgnoringCase(const fs::path& folder, const std::string& name)
{
  std::error_code error;
  const std::string wanted = UpperCase(name);
  // Errors from opening or advancing the directory end the scan with nullopt rather than throwing.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (UpperCase(it->path().filename().string()) == wanted)
      return it->path();
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> TacFolderSource::Read(const std::string& name) const
{
  if (name.empty())
    return std::nullopt;
  // name is non-empty here, so front() is valid.
  const bool absolute = name.find(':') != std::string::npos || name.front() == '/';
  if (!absolute && folder_.empty())
    return std::nullopt;
  // folder_ carries its trailing separator, so plain concatenation builds the path.
  const fs::path path = absolute ? fs::path(name) : fs::path(folder_ + name);
  if (std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path.string()))
    return bytes;
  // Only the last component is matched ignoring case; the parent folders must exist as written.
  const std::optional<fs::path> other = FindIgnoringCase(path.parent_path(), path.filename().string());
  return other ? ReadWholeFile(other->string()) : std::nullopt;
}

std::string MatchingPath(const std::string& path)
{
  std::error_code error;
  const fs::path given(path);
  // For "skins/Blue/" the filename is empty, so the folder "skins/Blue" itself is looked for.
  const fs::path wanted = given.has_filename() ? given : given.parent_path();  // "X/" names X
  if (wanted.empty() || fs::exists(wanted, error))
    return path;
  const std::optional<fs::path> other = FindIgnoringCase(wanted.parent_path(), wanted.filename().string());
  return other ? other->string() : path;
}

std::optional<std::vector<uint8_t>> TacPackedSource::Read(const std::string& name) const
{
  const TacPackedEntry* entry = skin_.Find(name);
  // The entry's bytes are copied into the returned vector.
  return entry ? std::optional<std::vector<uint8_t>>(entry->Data) : std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t limit)
{
  std::error_code error;
  if (!fs::is_regular_file(path, error))
    return std::nullopt;
  const uintmax_t size = fs::file_size(path, error);
  // A missing file gives nullopt, but a size error or a file over the limit throws, so callers can
  // tell absence from failure.
  if (error || size > limit)
    throw Exception(FormatText("File is too large or unreadable: %s", path.c_str()));
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw Exception(FormatText("Cannot read file: %s", path.c_str()));
  return bytes;
}
