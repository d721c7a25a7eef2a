#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/ProcessMemory.h"

// Memory that is touched shows in the figure; nothing is guessed.
TEST(ProcessMemory, TouchedMemoryCountsAsResident)
{
  constexpr size_t kSize = 64 << 20;
  const int64_t before = ResidentMemoryBytes();
  ASSERT_GT(before, 0);
  const auto block = std::make_unique<char[]>(kSize);
  std::memset(block.get(), 1, kSize);
  EXPECT_GE(ResidentMemoryBytes() - before, static_cast<int64_t>(kSize * 3 / 4));
  EXPECT_EQ(block[kSize - 1], 1);
}
