// skinpack: packs a skin folder (Options.dat and its pictures) into one ".asz" file.
//   skinpack <skin folder> <output.asz>
#include "platform/Exception.h"
#include "skin/files/PackedSkin.h"
#include "skin/files/SkinSource.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Options.dat first, then the other files of the folder by name.
std::vector<TacPackedEntry> CollectEntries(const fs::path& folder)
{
  std::vector<fs::path> files;
  // Only the folder's own regular files are taken; subfolders are neither entered nor packed.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      files.push_back(entry.path());
  // Options.dat sorts before everything else, and the rest go by file name. This gives the same
  // file order on every run.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    const bool aOptions = a.filename() == kOptionsFileName, bOptions = b.filename() == kOptionsFileName;
    return aOptions != bOptions ? aOptions : a.filename() < b.filename();
  });
  // A folder with no Options.dat, or an empty folder, stops the tool before anything is written.
  if (files.empty() || files.front().filename() != kOptionsFileName)
    throw Exception(FormatText("No %s in %s", kOptionsFileName, folder.c_str()));
  std::vector<TacPackedEntry> entries;
  for (const fs::path& file : files)
    entries.push_back({file.filename().string(), false, ReadWholeFile(file.string(), kMaxPackedEntrySize).value()});
  return entries;
}

}  // namespace

int main(int argc, char** argv)
{
  // Exit code 2 means wrong arguments, 1 means any std::exception, and 0 means success.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <skin folder> <output.asz>\n", argv[0]);
    return 2;
  }
  try {
    const std::vector<uint8_t> packed = WritePackedSkin(CollectEntries(argv[1]));
    // Any existing output file is truncated.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    // The flush result is checked so that a failed write is reported with exit code 1.
    if (!out.flush())
      throw Exception(FormatText("Cannot write %s", argv[2]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "skinpack: %s\n", error.what());
    return 1;
  }
  return 0;
}
