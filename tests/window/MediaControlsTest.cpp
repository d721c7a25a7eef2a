// The desktop's media controls over a private session bus (the test runs under
// dbus-run-session): dbus-send calls reach the window's own play toggle and volume steps.

#include "WindowFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <memory>

#include "app/MediaControls.h"
#include "platform/Timer.h"
#include "skin/TsBitBtn.h"
#include "skin/TsGauge.h"

namespace {

// One station at a local address; the two lines after the address are its other two fields.
constexpr const char* kStations = "http://127.0.0.1:9/live\nLive\nStream\n";
// This is the record the fake library keeps of opening that station. Tests count how many times it
// appears to tell a fresh open apart from a resume.
const std::string kOpen = "libvlc_media_new_location(instance, http://127.0.0.1:9/live)";
// This is the bus name the controls must own before any test runs. Every call goes to this name.
const QString kService = "org.mpris.MediaPlayer2.zadizaplayer";
// This is the default interface for Call, so a bare member name like "Play" is a player method.
const QString kPlayer = "org.mpris.MediaPlayer2.Player";

class MediaControlsTest : public WindowTest {
protected:
  void SetUp() override
  {
    CreateWindow(kStations);
    // The controls take the window by reference, so they can only be built after CreateWindow has
    // made FormTV.
    controls_ = std::make_unique<TMediaControls>(*FormTV);
    const QDeadlineTimer deadline(10000);
    // The loop polls NameHasOwner until the reply reads "boolean true". Each poll goes through
    // Run, so the window serves events in between. The ASSERT ends SetUp once 10 s pass without an
    // owner.
    while (Run("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                             "org.freedesktop.DBus.NameHasOwner", "string:" + kService})
               .find("boolean true") == std::string::npos)
      ASSERT_FALSE(deadline.hasExpired()) << "the media controls never appeared on the bus";
    // Calls made while the window and its bus service started are dropped, so each test counts
    // only its own.
    Fake().Reset();
  }
  void TearDown() override
  {
    // The controls go first because they hold a reference into the window that the base TearDown
    // destroys.
    controls_.reset();
    WindowTest::TearDown();
  }

  // Runs a program to its end while the user-interface thread serves the bus. Events are
  // served at least once even when the program ends at once, or a poll of the bus could
  // spin without the window ever handling what the bus thread posted to it.
  static std::string Run(const QString& program, const QStringList& args)
  {
    QProcess process;
    process.start(program, args);
    const QDeadlineTimer deadline(10000);
    // Waits in 5 ms slices and stops after 10 s. If the program is still running then, whatever it
    // printed so far is returned, which may be nothing.
    do
      ProcessEvents();
    while (!process.waitForFinished(5) && !deadline.hasExpired());
    return process.readAllStandardOutput().toStdString();
  }
  static std::string Call(const QString& member, const QStringList& args = {}, const QString& interface = kPlayer)
  {
    // The reply is the text dbus-send prints, so tests search it for typed values such as "boolean
    // true" or "double 0.5".
    return Run("dbus-send", QStringList{"--session", "--print-reply", "--dest=" + kService, "/org/mpris/MediaPlayer2",
                                        interface + "." + member} + args);
  }
  static std::string Get(const QString& interface, const QString& name)
  {
    return Call("Get", {"string:" + interface, "string:" + name}, "org.freedesktop.DBus.Properties");
  }
  static void SetVolume(const QString& value)
  {
    // The value goes over as text inside a double variant, so "0.55" reaches the player as 0.55.
    Call("Set", {"string:" + kPlayer, "string:Volume", "variant:double:" + value}, "org.freedesktop.DBus.Properties");
  }
  // Per the tests, this reads "ll" while playing and ">" when stopped.
  static std::string Caption() { return FormTV->btnPlay->Caption(); }

  std::unique_ptr<TMediaControls> controls_;
};

// The PropertiesChanged signals on the bus since it was made.
class SignalWatch {
public:
  SignalWatch()
  {
    // Only PropertiesChanged signals are printed, so the accumulated text holds just the property
    // updates.
    monitor_.start("dbus-monitor", {"--session", "type='signal',member='PropertiesChanged'"});
    monitor_.waitForStarted();
    // Waiting here means signals sent after construction are already being captured.
    monitor_.waitForReadyRead(3000);  // the monitor's own greeting: it is listening
  }
  std::string Await(const std::string& text)
  {
    // Await returns everything collected so far, not just the match. Callers can then check the
    // order of values, and a timeout hands back what was seen for the failure message.
    const QDeadlineTimer deadline(5000);
    while (seen_.find(text) == std::string::npos && !deadline.hasExpired()) {
      // This serves the window's events so it can emit the signal being waited for.
      QCoreApplication::processEvents();
      monitor_.waitForReadyRead(5);
      seen_ += monitor_.readAllStandardOutput().toStdString();
    }
    return seen_;
  }
  ~SignalWatch()
  {
    // Killing and then waiting means no monitor outlives its test.
    monitor_.kill();
    monitor_.waitForFinished();
  }

private:
  QProcess monitor_;
  // This grows for the watch's whole life and is never trimmed.
  std::string seen_;
};

}  // namespace

TEST_F(MediaControlsTest, PlayPauseStopAndPauseGoThroughThePlayToggle)
{
  SignalWatch watch;
  Call("PlayPause");
  EXPECT_EQ(Caption(), "ll");
  EXPECT_FALSE(AdPanelShown);
  EXPECT_TRUE(FormTV->TimerERROR->Enabled());
  // Exactly one open: PlayPause from stopped takes the same path as the play button.
  EXPECT_EQ(CallsOf(kOpen).size(), 1u);
  EXPECT_NE(Get(kPlayer, "PlaybackStatus").find("\"Playing\""), std::string::npos);

  // The calls are cleared so that Play while playing can be shown to touch the library not at all.
  Fake().ClearCalls();
  Call("Play");  // already playing: nothing
  EXPECT_EQ(Caption(), "ll");
  EXPECT_TRUE(Fake().Calls().empty());

  // With the fake in state 3, the stop path calls pause on the player, as the count below shows.
  Fake().SetState(3);
  Call("Stop");
  EXPECT_EQ(Caption(), ">");
  EXPECT_FALSE(FormTV->TimerERROR->Enabled());
  EXPECT_EQ(CallsOf("libvlc_media_player_pause").size(), 1u);
  // A second Stop and a Pause while stopped must each leave the pause count at one.
  Call("Stop");
  Call("Pause");  // stopped already: nothing
  EXPECT_EQ(CallsOf("libvlc_media_player_pause").size(), 1u);

  Call("Play");
  // The count is 1 because calls were cleared earlier: Play opens the stream anew instead of
  // resuming.
  EXPECT_EQ(CallsOf(kOpen).size(), 1u);  // a fresh open, as the button does
  Call("Pause");  // a live stream stops
  EXPECT_EQ(Caption(), ">");
  EXPECT_EQ(CallsOf("libvlc_media_player_pause").size(), 2u);
  EXPECT_NE(Get(kPlayer, "PlaybackStatus").find("\"Stopped\""), std::string::npos);

  // The signal stream must show "Playing" and then "Stopped" after it. The search for "Stopped"
  // starts at the position of "Playing".
  const std::string seen = watch.Await("Stopped");
  const size_t playing = seen.find("\"Playing\"");
  ASSERT_NE(playing, std::string::npos) << seen;
  EXPECT_NE(seen.find("\"Stopped\"", playing), std::string::npos) << seen;
}

TEST_F(MediaControlsTest, VolumeMovesTheWindowsVolumeInItsOwnSteps)
{
  SignalWatch watch;
  SetVolume("0.55");  // 30 -> 50, the nearest step
  EXPECT_EQ(Volume, 50);
  EXPECT_EQ(FormTV->gaugeVolume->Progress(), 50);
  // The volume moves 30 → 40 → 50 in two Up steps. Each step sends twice the volume to the
  // library: 80, then 100.
  EXPECT_EQ(CallsOf("libvlc_audio_set_volume"), (std::vector<std::string>{
      "libvlc_audio_set_volume(player, 80)", "libvlc_audio_set_volume(player, 100)"}));
  // On the bus, 50 is reported as 50 / 100 = 0.5.
  EXPECT_NE(Get(kPlayer, "Volume").find("double 0.5"), std::string::npos);
  EXPECT_NE(watch.Await("double 0.5").find("double 0.5"), std::string::npos);

  SetVolume("1.0");
  EXPECT_EQ(Volume, 100);
  EXPECT_EQ(FormTV->gaugeVolume->Progress(), 100);
  // 1.0 maps to volume 100, so the library gets 2 × 100 = 200.
  EXPECT_EQ(CallsOf("libvlc_audio_set_volume").back(), "libvlc_audio_set_volume(player, 200)");
  SetVolume("-2");  // read as 0
  EXPECT_EQ(Volume, 0);
  EXPECT_EQ(FormTV->gaugeVolume->Progress(), 0);

  FormTV->gaugeVolumeMouseDown(FormTV->gaugeVolume, TMouseButton::mbLeft, 0, 4, 49);  // 7
  // Asking for 0 takes one Down step of 10, and from 7 that lands on -3.
  SetVolume("0");  // the window's own Down step from 7 goes to -3
  EXPECT_EQ(Volume, -3);
  // The bus reports -3 as 0. The newline keeps a match on "double 0.5" from passing.
  EXPECT_NE(Get(kPlayer, "Volume").find("double 0\n"), std::string::npos);
}

TEST_F(MediaControlsTest, DesktopSeesTheProgramTheStationAndTheCaption)
{
  // GetAll on the root interface must carry both the display name and the lower-case name.
  const std::string root = Call("GetAll", {"string:org.mpris.MediaPlayer2"}, "org.freedesktop.DBus.Properties");
  EXPECT_NE(root.find("\"ZadiZAPlayer\""), std::string::npos) << root;
  EXPECT_NE(root.find("\"zadizaplayer\""), std::string::npos) << root;
  const std::string metadata = Get(kPlayer, "Metadata");
  EXPECT_NE(metadata.find("\"xesam:url\""), std::string::npos) << metadata;
  EXPECT_NE(metadata.find("string \"http://127.0.0.1:9/live\""), std::string::npos) << metadata;
  // The metadata carries the window's caption as a string value.
  EXPECT_NE(metadata.find("string \"" + FormTV->Caption() + "\""), std::string::npos) << metadata;
  // At least one metadata value is of object path type.
  EXPECT_NE(metadata.find("object path"), std::string::npos) << metadata;
  // The player refuses seeking but accepts control.
  EXPECT_NE(Get(kPlayer, "CanSeek").find("boolean false"), std::string::npos);
  EXPECT_NE(Get(kPlayer, "CanControl").find("boolean true"), std::string::npos);
}
