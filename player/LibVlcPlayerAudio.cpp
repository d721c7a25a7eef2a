// The player panel's sound: level and mute, kept across the library's audio outputs.

#include "player/LibVlcPlayerUnit.h"
#include "player/LibVlcUnit.h"

namespace {

// The library's own order of preference among its audio outputs on this platform.
constexpr const char* kAudioOutputs[] = {"pulse", "alsa"};

}  // namespace

void TLibVlcPlayer::SetAudioMute(bool on)
{
  if (!mediaPlayer_)
    return;
  mute_ = on ? 1 : 0;
  LibVlc.libvlc_audio_set_mute(mediaPlayer_, on ? 1 : 0);
}

void TLibVlcPlayer::SetAudioVolume(int32_t level)
{
  if (!mediaPlayer_ || level < 0 || level > 200)
    return;
  level_ = level;
  LibVlc.libvlc_audio_set_volume(mediaPlayer_, level);
}

// The library drops its audio output at every stop and makes a new one only when
// the first audio block is decoded, at the sound server's level: a level set at
// Opening or Playing finds no output and is lost, and so is the mute. An output
// made here, before the start, takes them at once, and the decoder then uses it.
void TLibVlcPlayer::OpenAudioOutput()
{
  for (const char* name : kAudioOutputs) {
    // The level reads -1 while no output exists: this one could not be made.
    if (LibVlc.libvlc_audio_output_set(mediaPlayer_, name) != 0 || LibVlc.libvlc_audio_get_volume(mediaPlayer_) < 0)
      continue;
    if (const int32_t level = level_; level >= 0)
      LibVlc.libvlc_audio_set_volume(mediaPlayer_, level);
    if (const int mute = mute_; mute >= 0)
      LibVlc.libvlc_audio_set_mute(mediaPlayer_, mute);
    return;
  }
}
