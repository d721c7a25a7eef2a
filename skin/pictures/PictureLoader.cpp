// Picks the picture reader for a file's bytes.
#include "skin/pictures/PictureLoader.h"

#include "platform/Exception.h"
#include "skin/pictures/BmpReader.h"
#include "skin/pictures/JpegReader.h"
#include "skin/pictures/PictureFormats.h"
#include "skin/pictures/PngDecoder.h"
#include "skin/pictures/PngGraphic.h"

#include <algorithm>
#include <cctype>

namespace {

// A dot before the last slash or backslash belongs to a folder, so dir.v2/file gives no extension,
// while a.b.png gives png with its case kept.
std::string Extension(const std::string& fileName)
{
  const size_t dot = fileName.find_last_of('.');
  const size_t slash = fileName.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return {};
  return fileName.substr(dot + 1);
}

// The data's signature decides; without a known one, the format registered for the extension.
TBitmap32 Decode(const std::vector<uint8_t>& data, const std::string& fileName)
{
  // Signatures are tried in this order, so a misnamed file still decodes by its content; the
  // extension is asked only when none matches.
  if (IsPngSignature(data.data(), data.size()))
    return DecodePng(data.data(), data.size()).Bitmap;
  if (IsBmpSignature(data.data(), data.size()))
    return ReadBmp(data.data(), data.size());
  if (IsJpegSignature(data.data(), data.size()))
    return ReadJpeg(data.data(), data.size());
  if (IsStoredPicture(data.data(), data.size()))
    return ReadStoredPicture(data.data(), data.size());
  const std::string extension = Extension(fileName);
  // FindFileFormat ignores case, so PNG and png find the same reader.
  if (const auto format = FindFileFormat(extension))
    return format->Read(data.data(), data.size());
  // The message names the extension in upper case, or says picture when there is none.
  std::string shown = extension;
  std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  throw Exception(FormatText("Cannot load image. Invalid or unexpected %s image format.",
                             shown.empty() ? "picture" : shown.c_str()));
}

}  // namespace

std::shared_ptr<const TBitmap32> LoadPicture(const std::vector<uint8_t>& data, const std::string& fileName)
{
  // The decoded picture goes into a shared const object, the form in which the skin tables hold
  // it.
  return std::make_shared<const TBitmap32>(Decode(data, fileName));
}
