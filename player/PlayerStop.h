#pragma once
// Stopping the media player without letting the library hold the user-interface
// thread: an input stuck in the library (seen with hostile streams) can keep
// libvlc_media_player_stop from returning for a minute and more.
//
// Thread rule: Stop, InFlight and Forget run on the user-interface thread; the
// stop itself runs on a thread of its own, which owns nothing of the panel.

#include <chrono>
#include <functional>
#include <memory>

struct libvlc_media_player_t;

class PlayerStop {
public:
  ~PlayerStop() { Forget(); }

  // Stops `player` on a thread of its own and waits up to `patience`. True when the
  // player is stopped; otherwise the stop goes on and, once it is done, `whenDone`
  // is called on the user-interface thread (unless Forget came first).
  bool Stop(libvlc_media_player_t* player, std::chrono::milliseconds patience, std::function<void()> whenDone);
  // A stop that did not finish in time is still under way.
  bool InFlight() const;
  // Nothing is called any more when a late stop ends.
  void Forget();

private:
  struct Job;
  std::shared_ptr<Job> job_;  // the last stop, shared with its thread
};
