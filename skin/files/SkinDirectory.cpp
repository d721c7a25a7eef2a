/*
 * Turns the skin-directory setting and skin names into usable paths. Backslashes become forward
 * slashes, relative forms are placed under the program folder, and packed-skin names gain or lose
 * the ".asz" suffix.
 */
#include "skin/files/SkinDirectory.h"

#include "skin/files/SkinIni.h"

#include <algorithm>

namespace {

std::string ForwardSlashes(std::string path)
{
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

std::string ResolveSkinDirectory(const std::string& skinDirectory, const std::string& programDir)
{
  const std::string dir = ForwardSlashes(skinDirectory);
  if (dir.rfind("..", 0) == 0) {
    // programDir ends with "/", so dropping its last character and popping back to the previous
    // "/" leaves the parent folder. For example, "/opt/app/" with "../skins" gives "/opt/" +
    // "skins" = "/opt/skins", where substr(3) skips the "../".
    std::string parent = programDir.empty() ? std::string() : programDir.substr(0, programDir.size() - 1);
    while (!parent.empty() && parent.back() != '/')
      parent.pop_back();
    return parent + (dir.size() > 3 ? dir.substr(3) : std::string());
  }
  if (dir.rfind("./", 0) == 0)
    return programDir + dir.substr(2);
  const bool absolute = dir.find(':') != std::string::npos || dir.rfind('/', 0) == 0;
  return absolute ? dir : programDir + dir;
}

std::string StripPackedSuffix(const std::string& name)
{
  if (name.size() > 4 && UpperCase(name.substr(name.size() - 4)) == ".ASZ")
    return name.substr(0, name.size() - 4);
  return name;
}

std::string WithSeparator(const std::string& directory)
{
  std::string dir = ForwardSlashes(directory);
  // Repeated trailing slashes collapse to one, but a lone "/" root is kept: "a//" becomes "a/" and
  // "/" stays "/".
  while (dir.size() > 1 && dir.back() == '/')
    dir.pop_back();
  return dir.empty() || dir == "/" ? dir : dir + "/";
}

std::string PackedSkinPath(const std::string& directory, const std::string& name)
{
  return WithSeparator(directory) + name + ".asz";
}
