#include "player/LibraryMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "player/LibVlcUnit.h"

std::string TMessageLimiter::Take(const std::string& line, Clock::time_point now)
{
  std::lock_guard lock(mutex_);
  if (now - periodStart_ >= period_) {
    periodStart_ = now;
    passed_ = 0;
  }
  if (passed_ >= burst_) {
    ++heldBack_;
    return {};
  }
  ++passed_;
  std::string text;
  if (heldBack_ > 0) {
    text = "libvlc: " + std::to_string(heldBack_) + " more messages left out\n";
    heldBack_ = 0;
  }
  return text + line + "\n";
}

namespace {

// Five lines a second: a lasting fault stays visible without filling the journal.
TMessageLimiter& Limiter()
{
  static TMessageLimiter limiter(5, std::chrono::seconds(1));
  return limiter;
}

void Write(const char* prefix, const char* format, va_list args)
{
  char message[512];
  std::vsnprintf(message, sizeof message, format, args);
  const std::string text = Limiter().Take(std::string(prefix) + message, TMessageLimiter::Clock::now());
  if (!text.empty())
    std::fputs(text.c_str(), stderr);
}

// Errors only, as the library itself writes by default.
void LibraryMessage(void*, int level, const libvlc_log_t*, const char* format, va_list args)
{
  if (level >= LIBVLC_ERROR)
    Write("libvlc: ", format, args);
}

// libasound's error handler type; its messages come once per failed audio block too.
using SoundLibraryHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void SoundLibraryMessage(const char*, int, const char*, int, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  Write("ALSA: ", format, args);
  va_end(args);
}

// The library's ALSA output writes through libasound's own handler; the module
// is shared with the library's plugin, so setting the handler here covers it.
void RouteSoundLibraryMessages()
{
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa)
    return;
  using SetHandler = int (*)(SoundLibraryHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&SoundLibraryMessage);
}

}  // namespace

void RouteLibraryMessages(libvlc_instance_t* instance)
{
  if (!instance || !LibVlc.libvlc_log_set)
    return;
  LibVlc.libvlc_log_set(instance, &LibraryMessage, nullptr);
  RouteSoundLibraryMessages();
}
