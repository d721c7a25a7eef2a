#pragma once
// The fake media library's state, shared by its entry points: the handles, the
// answers a test chooses and the call log.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <vlc/vlc.h>

#include "FakeVlc.h"

// The library's opaque handles, here only labels for the log.
struct libvlc_instance_t {
  std::string label;
};
struct libvlc_media_player_t {
  std::string label;
};
struct libvlc_media_t {
  std::string label;
};
struct libvlc_event_manager_t {
  std::string label;
};

template <typename Handle>
std::string Label(const Handle* handle)
{
  return handle ? handle->label : "NULL";
}

struct Listener {
  libvlc_event_type_t type;
  libvlc_callback_t callback;
  void* data;
};

class Fake final : public FakeVlcControl {
public:
  libvlc_instance_t instance{"instance"};
  libvlc_media_player_t player{"player"};
  libvlc_event_manager_t events{"events"};
  std::string audioOutput;  // the audio output last asked for; set and read on the test's thread

  void Record(std::string call)
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }

  std::vector<std::string> Calls() override
  {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  void ClearCalls() override
  {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

  void Reset() override
  {
    std::lock_guard lock(mutex_);
    calls_.clear();
    mediaNumber_ = 0;
    state_ = 0;
    error_.clear();
    version_ = "3.0.0 Fake";
    givesInstance_ = givesPlayer_ = true;
    stopTime_ = 0;
    givesSnapshot_ = false;
  }

  void SetState(int state) override { Set(state_, state); }
  void SetErrorMessage(const std::string& text) override { Set(error_, text); }
  void SetVersion(const std::string& text) override { Set(version_, text); }
  void SetGivesInstance(bool gives) override { Set(givesInstance_, gives); }
  void SetGivesPlayer(bool gives) override { Set(givesPlayer_, gives); }
  void SetStopTime(int milliseconds) override { Set(stopTime_, milliseconds); }
  void SetGivesSnapshot(bool gives) override { Set(givesSnapshot_, gives); }

  int State() { return Get(state_); }
  bool GivesInstance() { return Get(givesInstance_); }
  bool GivesPlayer() { return Get(givesPlayer_); }
  int StopTime() { return Get(stopTime_); }
  bool GivesSnapshot() { return Get(givesSnapshot_); }
  // The texts stay valid until the test changes them, as the library's do.
  const char* ErrorMessage()
  {
    std::lock_guard lock(mutex_);
    return error_.empty() ? nullptr : error_.c_str();
  }
  const char* Version()
  {
    std::lock_guard lock(mutex_);
    return version_.c_str();
  }

  libvlc_media_t* NewMedia()
  {
    std::lock_guard lock(mutex_);
    media_.push_back(std::make_unique<libvlc_media_t>("media" + std::to_string(++mediaNumber_)));
    return media_.back().get();
  }

  void Attach(const Listener& listener)
  {
    std::lock_guard lock(dispatchMutex_);
    listeners_.push_back(listener);
  }

  // Waits for a running delivery, as libvlc 3 does.
  void Detach(const Listener& listener)
  {
    std::lock_guard lock(dispatchMutex_);
    std::erase_if(listeners_, [&](const Listener& l) {
      return l.type == listener.type && l.callback == listener.callback && l.data == listener.data;
    });
  }

  int Listeners() override
  {
    std::lock_guard lock(dispatchMutex_);
    return static_cast<int>(listeners_.size());
  }

  std::thread::id Raise(const libvlc_event_t& event) override
  {
    std::thread::id id;
    std::thread thread([&] {
      id = std::this_thread::get_id();
      Deliver(event);
    });
    thread.join();
    return id;
  }

  void StartStream(const libvlc_event_t& event) override
  {
    streaming_ = true;
    stream_ = std::thread([this, event] {
      while (streaming_) {
        Deliver(event);
        ++rounds_;
        std::this_thread::yield();
      }
    });
  }

  void StopStream() override
  {
    streaming_ = false;
    if (stream_.joinable())
      stream_.join();
    rounds_ = 0;
  }

  long StreamRounds() override { return rounds_; }

  void SetLoadDirectory(std::string directory) { Set(loadDirectory_, std::move(directory)); }
  std::string LoadDirectory() override { return Get(loadDirectory_); }

private:
  template <typename T, typename V>
  void Set(T& field, V&& value)
  {
    std::lock_guard lock(mutex_);
    field = std::forward<V>(value);
  }
  template <typename T>
  T Get(const T& field)
  {
    std::lock_guard lock(mutex_);
    return field;
  }

  // The callbacks run with dispatchMutex_ held, so Detach waits for them.
  void Deliver(libvlc_event_t event)
  {
    event.p_obj = &events;
    std::lock_guard lock(dispatchMutex_);
    for (const Listener& listener : listeners_)
      if (listener.type == event.type)
        listener.callback(&event, listener.data);
  }

  std::mutex mutex_;  // protects the fields up to dispatchMutex_
  std::vector<std::string> calls_;
  std::vector<std::unique_ptr<libvlc_media_t>> media_;  // kept: a panel may still hold one
  int mediaNumber_ = 0;
  int state_ = 0;
  std::string error_;
  std::string version_ = "3.0.0 Fake";
  bool givesInstance_ = true;
  bool givesPlayer_ = true;
  int stopTime_ = 0;
  bool givesSnapshot_ = false;
  std::string loadDirectory_;

  std::mutex dispatchMutex_;
  std::vector<Listener> listeners_;  // protected by dispatchMutex_
  std::thread stream_;               // started and joined by the test's thread
  std::atomic<bool> streaming_ = false;
  std::atomic<long> rounds_ = 0;
};

// Never destroyed: a stream thread may outlive a failed test.
Fake& TheFake();
