/*
 * Caches decoded pictures by source and name, and prepared entry pictures by picture and
 * premultiply flag, so each is decoded or prepared once per cache. Every newly held bitmap's
 * Pixels size is added to a running total. Passing the limit throws, which stops the skin from
 * loading.
 */
#include "skin/core/PictureCache.h"

#include "platform/Exception.h"
#include "skin/core/MaskPixels.h"
#include "skin/files/SkinSource.h"
#include "skin/pictures/PictureLimits.h"

TacPictureCache::TacPictureCache(TacPictureDecoder decode, uint64_t limit) : decode_(std::move(decode)), limit_(limit)
{
}

TBitmapRef TacPictureCache::Picture(const TacSkinSource& source, const std::string& name)
{
  const auto key = std::make_pair(&source, name);
  // Failures are cached too: a missing or empty picture is stored as null and never read again.
  if (const auto found = decoded_.find(key); found != decoded_.end())
    return found->second;
  TBitmapRef picture;
  if (const std::optional<std::vector<uint8_t>> bytes = source.Read(name)) {
    try {
      // Only EEmptyPicture is swallowed; any other decoder exception leaves this function.
      picture = decode_(*bytes, name);
    } catch (const EEmptyPicture&) {
      // skipped like a missing file
    }
  }
  // A picture that decodes but is empty is treated like a missing file.
  if (picture && picture->Empty())
    picture.reset();
  if (picture)
    Count(*picture);
  decoded_.emplace(key, picture);
  return picture;
}

TBitmapRef TacPictureCache::EntryPicture(const TBitmapRef& picture, bool premultiply)
{
  // The key is the picture's address, so `picture` must be non-null; it is dereferenced below.
  const auto key = std::make_pair(picture.get(), premultiply);
  if (const auto found = prepared_.find(key); found != prepared_.end())
    return found->second;
  TBitmapRef prepared = PrepareEntryPicture(*picture, premultiply);
  Count(*prepared);
  prepared_.emplace(key, prepared);
  return prepared;
}

void TacPictureCache::Count(const TBitmap32& picture)
{
  // The total only grows, so one cache counts every picture it ever held. The message shows the
  // limit in MiB, e.g. 268435456 >> 20 = 256.
  bytes_ += picture.Pixels.size();
  if (bytes_ > limit_)
    throw Exception(FormatText("The skin's pictures need more than %llu MiB of memory; the skin is not loaded.",
                               static_cast<unsigned long long>(limit_ >> 20)));
}
