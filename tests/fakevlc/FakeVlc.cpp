// The fake media library: the functions the program calls, with answers a test
// chooses, a call log, and events raised on threads of its own.

#include <unistd.h>

#include "FakeVlcLog.h"
#include "FakeVlcState.h"

// Made on first use, so the load-time constructor below can reach it whatever order statics are
// initialised in.
Fake& TheFake()
{
  static Fake* fake = new Fake;
  return *fake;
}

namespace {

// Runs when the library is loaded; the directory is stored with a trailing slash, or as ? when
// getcwd fails, for instance for a path longer than the 4096-byte buffer.
__attribute__((constructor)) void RecordLoadDirectory()
{
  char directory[4096];
  TheFake().SetLoadDirectory(getcwd(directory, sizeof directory) ? std::string(directory) + "/" : "?");
}

}  // namespace

void FakeVlcRecord(std::string call)
{
  TheFake().Record(std::move(call));
}

extern "C" {

// Default visibility keeps the symbol exported, so a test can reach the copy the program loaded.
__attribute__((visibility("default"))) FakeVlcControl* fakevlc_control()
{
  return &TheFake();
}

const char* libvlc_errmsg(void)
{
  FakeVlcRecord("libvlc_errmsg()");
  return TheFake().ErrorMessage();
}

libvlc_instance_t* libvlc_new(int argc, const char* const* argv)
{
  // Logs the count and then each argument, e.g. libvlc_new(2, -a, -b).
  std::string call = "libvlc_new(" + std::to_string(argc);
  for (int i = 0; i < argc; ++i)
    call += std::string(", ") + argv[i];
  FakeVlcRecord(call + (argv[argc] ? ", unterminated)" : ")"));
  // Every successful call gives the same instance object.
  return TheFake().GivesInstance() ? &TheFake().instance : nullptr;
}

void libvlc_release(libvlc_instance_t* instance)
{
  // Only logged: the handles are members of the Fake and are never freed.
  FakeVlcRecord("libvlc_release(" + Label(instance) + ")");
}

void libvlc_retain(libvlc_instance_t* instance)
{
  FakeVlcRecord("libvlc_retain(" + Label(instance) + ")");
}

const char* libvlc_get_version(void)
{
  FakeVlcRecord("libvlc_get_version()");
  return TheFake().Version();
}

int libvlc_event_attach(libvlc_event_manager_t* manager, libvlc_event_type_t type, libvlc_callback_t callback,
                        void* data)
{
  FakeVlcRecord("libvlc_event_attach(" + Label(manager) + ", " + std::to_string(type) + ")");
  // Always reports success; the listener is stored for Raise and StartStream to call.
  TheFake().Attach({type, callback, data});
  return 0;
}

void libvlc_event_detach(libvlc_event_manager_t* manager, libvlc_event_type_t type, libvlc_callback_t callback,
                         void* data)
{
  FakeVlcRecord("libvlc_event_detach(" + Label(manager) + ", " + std::to_string(type) + ")");
  // Removes each entry that matches type, callback and data, waiting while a delivery runs.
  TheFake().Detach({type, callback, data});
}

libvlc_media_t* libvlc_media_new_location(libvlc_instance_t* instance, const char* location)
{
  // Each call makes a new numbered handle, so after Reset the log shows media1, media2 and so on;
  // the Fake keeps every one.
  libvlc_media_t* media = TheFake().NewMedia();
  FakeVlcRecord("libvlc_media_new_location(" + Label(instance) + ", " + location + ") = " + media->label);
  return media;
}

libvlc_media_t* libvlc_media_new_path(libvlc_instance_t* instance, const char* path)
{
  libvlc_media_t* media = TheFake().NewMedia();
  FakeVlcRecord("libvlc_media_new_path(" + Label(instance) + ", " + path + ") = " + media->label);
  return media;
}

void libvlc_media_release(libvlc_media_t* media)
{
  FakeVlcRecord("libvlc_media_release(" + Label(media) + ")");
}

}  // extern "C"
