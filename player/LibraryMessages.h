#pragma once
// The media library's messages (and those of the sound library its audio output
// uses) on stderr at a bounded rate: without a sound server the library reports
// every audio block, hundreds of lines a second, into the user's journal.
//
// Thread rule: the library calls in on any of its threads; the limiter takes a
// short lock of its own and never waits for anything else.

#include <chrono>
#include <mutex>
#include <string>

struct libvlc_instance_t;

// Lets through at most `burst` lines per period; the first line let through after
// some were held back is preceded by a line that counts them.
class TMessageLimiter {
public:
  using Clock = std::chrono::steady_clock;
  TMessageLimiter(int burst, Clock::duration period) : burst_(burst), period_(period) {}

  // The text to write for `line` at `now` (one or two lines, each ending in '\n'), or empty.
  std::string Take(const std::string& line, Clock::time_point now);

private:
  const int burst_;
  const Clock::duration period_;
  std::mutex mutex_;
  Clock::time_point periodStart_{};
  int passed_ = 0;
  long heldBack_ = 0;
};

// Routes the instance's error messages, and the sound library's, through one
// limiter to stderr. Does nothing when the library lacks libvlc_log_set.
void RouteLibraryMessages(libvlc_instance_t* instance);
