#pragma once
// Values made once per key, for lookups on hot paths (a paint, a timer tick). Kept
// small: a caller that makes keys without end gets the cache emptied now and then.
// One per thread; not shared between threads.

#include <cstddef>
#include <utility>
#include <vector>

template <typename Key, typename Value>
class TMadeOnce {
public:
  template <typename Make>
  Value Get(const Key& key, Make make)
  {
    for (const auto& [known, value] : entries_)
      if (known == key)
        return value;
    if (entries_.size() >= Capacity)
      entries_.clear();
    entries_.emplace_back(key, make());
    return entries_.back().second;
  }

private:
  static constexpr size_t Capacity = 32;
  std::vector<std::pair<Key, Value>> entries_;
};
