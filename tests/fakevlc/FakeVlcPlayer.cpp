// The fake media library's player: what the panel asks of the player, its video and its sound.

#include <chrono>
#include <fstream>

#include "FakeVlcLog.h"
#include "FakeVlcState.h"

extern "C" {

libvlc_media_player_t* libvlc_media_player_new(libvlc_instance_t* instance)
{
  FakeVlcRecord("libvlc_media_player_new(" + Label(instance) + ")");
  // The one player object, or null when a test has turned that off.
  return TheFake().GivesPlayer() ? &TheFake().player : nullptr;
}

void libvlc_media_player_release(libvlc_media_player_t* player)
{
  // Only logged; the player is a member of the Fake and stays valid.
  FakeVlcRecord("libvlc_media_player_release(" + Label(player) + ")");
}

void libvlc_media_player_set_media(libvlc_media_player_t* player, libvlc_media_t* media)
{
  FakeVlcRecord("libvlc_media_player_set_media(" + Label(player) + ", " + Label(media) + ")");
}

libvlc_event_manager_t* libvlc_media_player_event_manager(libvlc_media_player_t* player)
{
  FakeVlcRecord("libvlc_media_player_event_manager(" + Label(player) + ")");
  // Always the same events object, which Deliver also sets as each event's p_obj.
  return &TheFake().events;
}

int libvlc_media_player_play(libvlc_media_player_t* player)
{
  FakeVlcRecord("libvlc_media_player_play(" + Label(player) + ")");
  // Play always succeeds and changes nothing; the state comes only from SetState.
  return 0;
}

void libvlc_media_player_pause(libvlc_media_player_t* player)
{
  FakeVlcRecord("libvlc_media_player_pause(" + Label(player) + ")");
}

void libvlc_media_player_stop(libvlc_media_player_t* player)
{
  FakeVlcRecord("libvlc_media_player_stop(" + Label(player) + ")");
  // The call is logged before the sleep, so a test can see it while the caller is still blocked
  // for StopTime milliseconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(TheFake().StopTime()));
}

void libvlc_media_player_set_xwindow(libvlc_media_player_t* player, uint32_t drawable)
{
  FakeVlcRecord("libvlc_media_player_set_xwindow(" + Label(player) + ", " + std::to_string(drawable) + ")");
}

libvlc_state_t libvlc_media_player_get_state(libvlc_media_player_t* player)
{
  FakeVlcRecord("libvlc_media_player_get_state(" + Label(player) + ")");
  // Whatever int the test set is cast straight to libvlc_state_t.
  return static_cast<libvlc_state_t>(TheFake().State());
}

void libvlc_video_set_aspect_ratio(libvlc_media_player_t* player, const char* ratio)
{
  // A null ratio logs as NULL and a string is quoted, so an empty string can be told apart from
  // null.
  FakeVlcRecord("libvlc_video_set_aspect_ratio(" + Label(player) + ", " + (ratio ? "\"" + std::string(ratio) + "\"" : "NULL") + ")");
}

int libvlc_video_set_track(libvlc_media_player_t* player, int track)
{
  FakeVlcRecord("libvlc_video_set_track(" + Label(player) + ", " + std::to_string(track) + ")");
  return 0;
}

// Writes a 2x2 picture when the test asks for one; otherwise reports success and
// writes nothing, as the library does when no picture came within its time.
int libvlc_video_take_snapshot(libvlc_media_player_t* player, unsigned num, const char* path, unsigned width,
                               unsigned height)
{
  // The path is left out of the log; the picture, when asked for, goes to it below.
  FakeVlcRecord("libvlc_video_take_snapshot(" + Label(player) + ", " + std::to_string(num) + ", " +
                std::to_string(width) + ", " + std::to_string(height) + ")");
  static const unsigned char Picture[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
      0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a,
      0x73, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38, 0xa1, 0xa1, 0xa1,
      0x71, 0x42, 0x83, 0x01, 0x48, 0x7c, 0xf8, 0xa0, 0x01, 0x00, 0x21, 0x56, 0x05, 0x51, 0x13, 0x92,
      0x4b, 0xff, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // Written only when a test asked for it, creating or overwriting the file at path; the result is
  // 0 either way.
  if (TheFake().GivesSnapshot())
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(Picture), sizeof Picture);
  return 0;
}

void libvlc_audio_set_mute(libvlc_media_player_t* player, int status)
{
  FakeVlcRecord("libvlc_audio_set_mute(" + Label(player) + ", " + std::to_string(status) + ")");
}

int libvlc_audio_set_volume(libvlc_media_player_t* player, int volume)
{
  FakeVlcRecord("libvlc_audio_set_volume(" + Label(player) + ", " + std::to_string(volume) + ")");
  return 0;
}

// Only the ALSA output can be made, as on a machine without a sound server.
int libvlc_audio_output_set(libvlc_media_player_t* player, const char* name)
{
  FakeVlcRecord("libvlc_audio_output_set(" + Label(player) + ", " + name + ")");
  // Any name is accepted and remembered; only alsa later gives a volume.
  TheFake().audioOutput = name;
  return 0;
}

int libvlc_audio_get_volume(libvlc_media_player_t* player)
{
  FakeVlcRecord("libvlc_audio_get_volume(" + Label(player) + ")");
  // 100 once alsa was set, -1 for any other output or none; Reset leaves audioOutput as it was.
  return TheFake().audioOutput == "alsa" ? 100 : -1;
}

}  // extern "C"
