#include "player/PlayerStop.h"

#include <malloc.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Application.h"
#include "player/LibVlcUnit.h"

// Shared by the user-interface thread and the stopping thread; guarded by `lock`.
struct PlayerStop::Job {
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  std::function<void()> whenDone;  // set only once the wait gave up
};

bool PlayerStop::Stop(libvlc_media_player_t* player, std::chrono::milliseconds patience,
                      std::function<void()> whenDone)
{
  auto job = std::make_shared<Job>();
  job_ = job;
  std::thread([job, player] {
    LibVlc.libvlc_media_player_stop(player);
    // What the input held is free now: give it back to the system, not only to malloc.
    malloc_trim(0);
    std::unique_lock guard(job->lock);
    job->done = true;
    job->finished.notify_all();
    if (job->whenDone)
      TApplication::Post([job] {
        std::function<void()> call;
        {
          std::lock_guard posted(job->lock);
          call = std::move(job->whenDone);
        }
        if (call)
          call();
      });
  }).detach();
  std::unique_lock guard(job->lock);
  if (job->finished.wait_for(guard, patience, [&] { return job->done; }))
    return true;
  job->whenDone = std::move(whenDone);
  return false;
}

bool PlayerStop::InFlight() const
{
  if (!job_)
    return false;
  std::lock_guard guard(job_->lock);
  return !job_->done;
}

void PlayerStop::Forget()
{
  if (!job_)
    return;
  std::lock_guard guard(job_->lock);
  job_->whenDone = nullptr;
}
