// The play toggle and the stall watchdog, driven tick by tick.

#include "WindowFixture.h"

#include <QOpenGLWidget>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "browser/ieredimer.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "skin/TsBitBtn.h"
#include "player/LibVlcPlayerUnit.h"
#include "skin/TsPanel.h"

namespace {

constexpr const char* kStations = "http://127.0.0.1:9/live\nLive\nStream\n";
const std::string kOpen = "libvlc_media_new_location(instance, http://127.0.0.1:9/live)";

class PlaybackTest : public WindowTest {
protected:
  void SetUp() override
  {
    CreateWindow(kStations);
    // Calls made while the window was built are dropped, so the sequences checked start at the
    // first press.
    Fake().Reset();
  }
  // This calls the click handler directly, with no real mouse event.
  void Press() { FormTV->btnPlayClick(FormTV->btnPlay); }
  // Watchdog ticks until the stream is opened again; 0 when it is not within `limit`.
  int TicksUntilReopened(int limit)
  {
    // This is the baseline count. Each call therefore measures ticks from where the previous call
    // stopped, so repeated calls give the intervals between reopens.
    const size_t opened = CallsOf(kOpen).size();
    for (int tick = 1; tick <= limit; ++tick) {
      // The watchdog handler is called directly; one call counts as one tick.
      FormTV->TimerERRORTimer(FormTV->TimerERROR);
      if (CallsOf(kOpen).size() > opened)
        return tick;
    }
    return 0;
  }
};

}  // namespace

TEST_F(PlaybackTest, FirstPressRemovesTheAdvertisementAndOpensTheFirstStation)
{
  ASSERT_NE(FormTV->AdBrowser, nullptr);
  Press();
  EXPECT_EQ(FormTV->AdBrowser, nullptr);
  EXPECT_FALSE(FormTV->pnlINFO->Visible());
  EXPECT_FALSE(AdPanelShown);
  EXPECT_EQ(FormTV->btnPlay->Caption(), "ll");
  EXPECT_EQ(FormTV->btnPlay->Hint(), "Začít přehrávání");
  EXPECT_TRUE(FormTV->TimerERROR->Enabled());
  // The whole call list is compared in order, so any added, missing or reordered library call
  // fails the test.
  const std::vector<std::string> expected = {
      "libvlc_media_player_stop(player)", "libvlc_media_player_set_media(player, NULL)",
      kOpen + " = media1", "libvlc_media_player_set_media(player, media1)",
      // The panel makes the audio output before the start (the fake can make only ALSA's).
      "libvlc_audio_output_set(player, pulse)", "libvlc_audio_get_volume(player)",
      "libvlc_audio_output_set(player, alsa)", "libvlc_audio_get_volume(player)", "libvlc_media_player_play(player)"};
  EXPECT_EQ(Fake().Calls(), expected);
}

TEST_F(PlaybackTest, SecondPressPausesOnlyWhilePlayingAndAThirdOpensAnew)
{
  Press();
  Fake().SetState(3);
  Fake().Reset();
  // The state is set after the Reset as well as before it, so the second press sees state 3
  // whatever Reset does to it.
  Fake().SetState(3);
  Press();
  EXPECT_EQ(FormTV->btnPlay->Caption(), ">");
  EXPECT_FALSE(FormTV->TimerERROR->Enabled());
  EXPECT_EQ(CallsOf("libvlc_media_player_pause").size(), 1u);

  Press();
  EXPECT_EQ(FormTV->btnPlay->Caption(), "ll");
  // The count is 1 since the Reset above: the third press opens the stream again.
  EXPECT_EQ(CallsOf(kOpen).size(), 1u);  // a fresh open, not a resume

  Fake().SetState(1);  // still opening: the stop shows ">" but cannot pause
  Press();
  EXPECT_EQ(FormTV->btnPlay->Caption(), ">");
  EXPECT_EQ(CallsOf("libvlc_media_player_pause").size(), 1u);
}

TEST_F(PlaybackTest, StalledStreamIsReopenedOnTheThirdTickAfterItsLastTimeChange)
{
  Press();
  // For 20 rounds there is one tick, then two time changes. While time keeps advancing, no tick
  // reopens the stream.
  for (int second = 0; second < 20; ++second) {
    ASSERT_EQ(TicksUntilReopened(1), 0) << "reopened while time advanced, second " << second;
    Raise(libvlc_MediaPlayerTimeChanged);
    Raise(libvlc_MediaPlayerTimeChanged);
  }
  // Once the time changes stop, the third tick reopens the stream and playback still shows as
  // running.
  EXPECT_EQ(TicksUntilReopened(10), 3);
  EXPECT_EQ(FormTV->btnPlay->Caption(), "ll");
  EXPECT_TRUE(FormTV->TimerERROR->Enabled());
}

TEST_F(PlaybackTest, DeadAddressIsReopenedAfterTwelveTicksThenEveryEleven)
{
  Press();
  // With no time change ever, the first reopen comes on tick 12. Each later one comes 11 ticks
  // after the one before.
  EXPECT_EQ(TicksUntilReopened(100), 12);
  EXPECT_EQ(TicksUntilReopened(100), 11);
  EXPECT_EQ(TicksUntilReopened(100), 11);
}

TEST_F(PlaybackTest, GracePeriodDoesNotGrowWithEarlierEvents)
{
  Press();
  // 5000 time changes 300 ms apart, from 0 up to 1,499,700 ms. Stopping and starting again must
  // not carry them into a longer wait.
  for (int event = 0; event < 5000; ++event)
    FormTV->PlayerMediaPlayerTimeChanged(FormTV->Player, event * 300);
  Press();
  Press();
  EXPECT_EQ(TicksUntilReopened(6000), 12);
  EXPECT_EQ(TicksUntilReopened(6000), 11);
}

TEST_F(PlaybackTest, VideoFollowsThePanelsNewNativeWindow)
{
  // A window made without OpenGL is rebuilt, with every native window in it, when an
  // OpenGL surface comes in: here the panel's own, which so gets a new native window.
  QWidget window;
  window.winId();
  QWidget* panel = FormTV->Player->Widget();
  panel->setParent(&window);
  const WId first = panel->winId();
  // The calls are cleared so that only what the native-window rebuild sends is counted.
  Fake().ClearCalls();
  (new QOpenGLWidget(&window))->show();
  const WId second = panel->winId();
  // The panel is moved back before any ASSERT. An early return would otherwise destroy it along
  // with the local window that parents it.
  panel->setParent(FormTV->Widget());
  ASSERT_NE(second, first);
  // Exactly one call, with the new native window id.
  EXPECT_EQ(CallsOf("libvlc_media_player_set_xwindow"),
            std::vector<std::string>{"libvlc_media_player_set_xwindow(player, " + std::to_string(second) + ")"});
}

TEST_F(PlaybackTest, ClipDeletedDuringPlayIsNamedOnThePanelUntilItIsBack)
{
  // The clip sits next to the executable, and the station names it by a bare file name.
  const std::string clip = ExtractFilePath(ExeName()) + "watchdog-clip.mp4";
  std::ofstream(clip) << "not a real clip";
  // The window is torn down and rebuilt so that its only station is the clip.
  TearDown();
  CreateWindow("watchdog-clip.mp4\nClip\nFile\n");
  const std::string own = FormTV->Player->Caption();
  Press();
  std::filesystem::remove(clip);
  // 12 ticks is the first reopen for a station that never plays.
  for (int tick = 0; tick < 12; ++tick)
    FormTV->TimerERRORTimer(FormTV->TimerERROR);
  EXPECT_EQ(FormTV->Player->Caption(), "Stanici nelze přehrát: soubor \"" + clip + "\" neexistuje.");
  // A missing file is shown on the panel caption, not in an error box at each reopen.
  EXPECT_TRUE(errors_.empty()) << "a box at every reopen";
  EXPECT_EQ(FormTV->btnPlay->Caption(), "ll");  // the watchdog keeps trying

  std::ofstream(clip) << "back again";
  Fake().Reset();
  // 11 more ticks reach the next reopen, which now finds the file again.
  for (int tick = 0; tick < 11; ++tick)
    FormTV->TimerERRORTimer(FormTV->TimerERROR);
  EXPECT_EQ(CallsOf("libvlc_media_new_path(instance, " + clip + ")").size(), 1u);
  // Once the file opens again, the panel's own caption returns.
  EXPECT_EQ(FormTV->Player->Caption(), own);
  std::filesystem::remove(clip);
}
