// The limit on the media library's messages: a burst per period, then a count of what was held back.

#include <gtest/gtest.h>

#include "player/LibraryMessages.h"

using namespace std::chrono_literals;

TEST(LibraryMessages, LetsABurstThroughPerPeriodAndCountsWhatItHeldBack)
{
  TMessageLimiter limiter(3, 1s);
  const auto start = TMessageLimiter::Clock::now();
  std::string written;
  // 720 messages a second for 10 s, as without a sound server.
  for (int i = 0; i < 7200; ++i)
    written += limiter.Take("error " + std::to_string(i), start + i * 1s / 720);
  const auto lines = std::count(written.begin(), written.end(), '\n');
  EXPECT_EQ(lines, 10 * 3 + 9);  // 3 a second, and from the second period on one count line
  EXPECT_EQ(written.substr(0, 24), "error 0\nerror 1\nerror 2\n");
  EXPECT_NE(written.find("error 2\nlibvlc: 717 more messages left out\nerror 720\n"), std::string::npos) << written.substr(0, 200);
  // After a quiet period the next message passes with the count of the last burst's rest.
  EXPECT_EQ(limiter.Take("late", start + 30s), "libvlc: 717 more messages left out\nlate\n");
  EXPECT_EQ(limiter.Take("next", start + 30s), "next\n");
}
