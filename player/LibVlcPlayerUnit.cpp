#include "player/LibVlcPlayerUnit.h"

#include <QTimer>
#include <QWidget>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "player/LibVlcUnit.h"
#include "player/LibraryMessages.h"
#include "player/MediaAddress.h"

namespace {

// Longer than almost every stop of a healthy input (6-150 ms); a longer one goes
// on in the background and the panel carries on when it ends.
constexpr auto kStopPatience = std::chrono::milliseconds(500);

// The process's one library instance, shared by every panel, and the number of
// panels holding a reference on it. User-interface thread only.
libvlc_instance_t* SharedInstance = nullptr;
int SharedInstanceUsers = 0;

// How long a pause takes to reach the screen, with margin.
constexpr std::chrono::milliseconds PauseSettle(500);
// How often a paused player is asked for its picture before its video is left on.
constexpr int PictureAttempts = 4;

// An existing regular file is opened as a path; an address with a scheme as a location.
bool IsExistingFile(const std::string& address)
{
  std::error_code error;
  return std::filesystem::is_regular_file(address, error);
}

}  // namespace

TLibVlcPlayer::TLibVlcPlayer(TComponent* AOwner) : TCustomPanel(AOwner, TNativeWindow::Yes)
{
  SetColor(clBlack);
  SetBounds(Left(), Top(), 320, 240);
  SetCaption("");
  SetBevelOuter(TBevelCut::bvNone);
  // A panel placed on a form that is being designed is itself being designed.
  if (AOwner && AOwner->Designing())
    SetDesigning(true);
  if (Designing() || !JoinSharedInstance())
    return;
  SetCaption(LibVlc.libvlc_get_version());
  mediaPlayer_ = LibVlc.libvlc_media_player_new(SharedInstance);
  if (!mediaPlayer_)
    return;
  const uintptr_t window = Handle();
  boundWindow_ = window;
  LibVlc.libvlc_media_player_set_xwindow(mediaPlayer_, static_cast<uint32_t>(window));
  AttachEvents();
}

// True when the panel holds a reference on a usable shared instance.
bool TLibVlcPlayer::JoinSharedInstance()
{
  if (!SharedInstance)
    return CreateSharedInstance();
  LibVlc.libvlc_retain(SharedInstance);
  ++SharedInstanceUsers;
  holdsInstance_ = true;
  return true;
}

bool TLibVlcPlayer::CreateSharedInstance()
{
  LoadLibVlc();
  if (!LibVlcLoadError.empty()) {
    SetCaption("libvlc_dynamic_dll_error");
    return false;
  }
  // Every input starts threads of its own; with glibc's default of eight arenas per
  // core each new thread may get one, which keeps its freed memory: play/stop cycles
  // then grew resident memory 2.3-fold in 30 cycles (measured), two arenas hold it.
  mallopt(M_ARENA_MAX, 2);
  // No program directory in front: libvlc 3 would take it for a playlist item and preparse it.
  static const char* const kArguments[] = {"-I", "dummy", nullptr};
  SharedInstance = LibVlc.libvlc_new(2, kArguments);
  if (SharedInstance) {
    ++SharedInstanceUsers;
    holdsInstance_ = true;
  }
  const char* message = LibVlc.libvlc_errmsg();
  lastError_ = message ? message : "";
  RouteLibraryMessages(SharedInstance);
  if (!lastError_.empty()) {
    SetCaption(lastError_);
    return false;
  }
  return SharedInstance != nullptr;
}

TLibVlcPlayer::~TLibVlcPlayer()
{
  DetachEvents();
  // Lets the library's threads leave its code before the handlers and the player go.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ClearHandlers();
  ReleasePlayer();
  ReleaseInstance();
}

void TLibVlcPlayer::ReleasePlayer()
{
  stopper_.Forget();
  pendingAddress_.reset();
  if (mediaPlayer_ && (stopper_.InFlight() || !stopper_.Stop(mediaPlayer_, kStopPatience, nullptr))) {
    // The library holds the player in a stop that does not end: it is left to it,
    // with its media, rather than released under its feet.
    mediaPlayer_ = nullptr;
    currentMedia_ = nullptr;
    return;
  }
  if (mediaPlayer_) {
    LibVlc.libvlc_media_player_set_media(mediaPlayer_, nullptr);
    LibVlc.libvlc_media_player_release(mediaPlayer_);
    mediaPlayer_ = nullptr;
  }
  if (currentMedia_) {
    LibVlc.libvlc_media_release(currentMedia_);
    currentMedia_ = nullptr;
  }
}

// The last panel to go releases the instance for good, so a later panel creates a new one.
void TLibVlcPlayer::ReleaseInstance()
{
  if (!holdsInstance_)
    return;
  LibVlc.libvlc_release(SharedInstance);
  holdsInstance_ = false;
  if (--SharedInstanceUsers == 0)
    SharedInstance = nullptr;
}

void TLibVlcPlayer::Play(const std::string& address)
{
  if (!mediaPlayer_)
    return;
  pendingAddress_ = address;
  if (!picture_.Empty()) {
    picture_.Drop();
    Invalidate();
  }
  // A stop that is still under way opens the newest address when it ends.
  if (stopper_.InFlight() || !stopper_.Stop(mediaPlayer_, kStopPatience, [this] { OpenPending(); }))
    return;
  OpenPending();
}

// The player is stopped: drops the previous media and opens the pending address.
void TLibVlcPlayer::OpenPending()
{
  if (!pendingAddress_)
    return;
  const std::string address = *std::exchange(pendingAddress_, std::nullopt);
  LibVlc.libvlc_media_player_set_media(mediaPlayer_, nullptr);
  if (currentMedia_)
    LibVlc.libvlc_media_release(currentMedia_);
  currentMedia_ = nullptr;
  const bool file = IsExistingFile(address);
  if (!file && !HasScheme(address))
    return;
  currentMedia_ = file ? LibVlc.libvlc_media_new_path(SharedInstance, address.c_str())
                       : LibVlc.libvlc_media_new_location(SharedInstance, address.c_str());
  LibVlc.libvlc_media_player_set_media(mediaPlayer_, currentMedia_);
  OpenAudioOutput();
  LibVlc.libvlc_media_player_play(mediaPlayer_);
}

void TLibVlcPlayer::Pause()
{
  pendingAddress_.reset();  // a stop still under way then opens nothing
  if (!mediaPlayer_ || GetState() != libvlc_Playing || stopper_.InFlight())
    return;
  LibVlc.libvlc_media_player_pause(mediaPlayer_);
  QTimer::singleShot(PauseSettle, Widget(), [this] { SwitchVideoOff(PictureAttempts); });
}

// The library redraws a paused picture every 80 ms (through OpenGL: several per cent
// of a core without a GPU). Once the picture stands, the video track is switched off
// and its output stops drawing; it draws straight into the panel's window, which it
// leaves as it is, so the panel repaints the picture itself whenever the window is
// exposed or resized. The next Play opens the media anew, with its tracks.
// The library gives up on a picture not drawn within 500 ms (a busy machine) and
// still reports success: without the picture in hand the video stays on and it is
// asked again, since switching off then would leave the area black.
void TLibVlcPlayer::SwitchVideoOff(int attempts)
{
  if (!mediaPlayer_ || GetState() != libvlc_Paused || !picture_.Empty())
    return;
  if (!picture_.Take(mediaPlayer_)) {
    if (attempts > 1)
      QTimer::singleShot(PauseSettle, Widget(), [this, attempts] { SwitchVideoOff(attempts - 1); });
    return;
  }
  LibVlc.libvlc_video_set_track(mediaPlayer_, -1);
}

void TLibVlcPlayer::Paint(QPainter& canvas)
{
  if (picture_.Empty())
    TCustomPanel::Paint(canvas);
  else
    picture_.Paint(canvas, ClientRect(), aspectRatio_);
}

uint8_t TLibVlcPlayer::GetState()
{
  if (!mediaPlayer_)
    return 0;
  const int state = LibVlc.libvlc_media_player_get_state(mediaPlayer_);
  return state >= libvlc_NothingSpecial && state <= libvlc_Error ? static_cast<uint8_t>(state) : 0;
}

void TLibVlcPlayer::SetVideoAspectRatio(const std::string& ratio)
{
  aspectRatio_ = ratio;
  if (!picture_.Empty())
    Invalidate();
  if (mediaPlayer_)
    LibVlc.libvlc_video_set_aspect_ratio(mediaPlayer_, ratio.c_str());
}

void TLibVlcPlayer::HandleChanged(uintptr_t handle)
{
  // Nothing before the first binding, nothing when the id is the one bound.
  if (!mediaPlayer_ || boundWindow_ == 0 || handle == boundWindow_)
    return;
  boundWindow_ = handle;
  LibVlc.libvlc_media_player_set_xwindow(mediaPlayer_, static_cast<uint32_t>(handle));
}
