#pragma once
// What the media library takes as a location: an address that names its access
// ("http://", "rtsp://", "udp://@", ...). Anything else is a path or nothing: one of
// the library's access modules takes a bare path as a location anyway, and stopping
// that input later crashes the library.

#include <algorithm>
#include <cctype>
#include <string>

inline bool HasScheme(const std::string& address)
{
  const size_t end = address.find("://");
  if (end == std::string::npos || end < 2 || !std::isalpha(static_cast<unsigned char>(address[0])))
    return false;
  return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(end), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}
