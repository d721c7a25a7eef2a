// The panel's calls into the media library, checked against the fake's call log.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "PlayerTestSupport.h"
#include "player/LibVlcPlayerUnit.h"

namespace {

using Calls = std::vector<std::string>;

// One expected log entry per event type from 256 to 273, 18 in all, in rising order.
Calls AttachCalls(const std::string& verb)
{
  Calls calls;
  for (int type = 256; type <= 273; ++type)
    calls.push_back("libvlc_event_" + verb + "(events, " + std::to_string(type) + ")");
  return calls;
}

// head is taken by value, so neither operand changes.
Calls operator+(Calls head, const Calls& tail)
{
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class PlayerPanel : public ::testing::Test {
protected:
  void SetUp() override
  {
    REQUIRE_VARIANT("full");
    EnsureApplication();
    // Each test starts with the fake's settings and its call log reset.
    Fake().Reset();
  }

  // The calls since the last look.
  static Calls TakeCalls()
  {
    // Clears the log after reading, so the next check sees only newer calls.
    Calls calls = Fake().Calls();
    Fake().ClearCalls();
    return calls;
  }

  // A panel that creates the instance: new, the message check, the version, the player, binding to
  // the panel's handle cut to 32 bits, the event manager, then the 18 attaches.
  static Calls ConstructionCalls(TLibVlcPlayer& panel)
  {
    return Calls{"libvlc_new(2, -I, dummy)", "libvlc_errmsg()", "libvlc_get_version()",
                 "libvlc_media_player_new(instance)",
                 "libvlc_media_player_set_xwindow(player, " + std::to_string(static_cast<uint32_t>(panel.Handle())) + ")",
                 "libvlc_media_player_event_manager(player)"} +
           AttachCalls("attach");
  }
};

TEST_F(PlayerPanel, FirstPanelCreatesTheInstanceAndBindsItsWindow)
{
  auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
  EXPECT_EQ(TakeCalls(), ConstructionCalls(*panel));
  // The caption shows the version the fake reports.
  EXPECT_EQ(panel->Caption(), "3.0.0 Fake");
  EXPECT_EQ(panel->LastError(), "");
  EXPECT_EQ(panel->Color(), clBlack);
  EXPECT_EQ(panel->Width(), 320);
  EXPECT_EQ(panel->Height(), 240);
  EXPECT_EQ(panel->BevelOuter(), TBevelCut::bvNone);
  EXPECT_TRUE(panel->HasNativeWindow());

  panel.reset();
  // Teardown detaches all 18 events, stops, clears the media, then releases the player before the
  // instance.
  EXPECT_EQ(TakeCalls(), (AttachCalls("detach") + Calls{"libvlc_media_player_stop(player)",
                                                        "libvlc_media_player_set_media(player, NULL)",
                                                        "libvlc_media_player_release(player)",
                                                        "libvlc_release(instance)"}));
}

TEST_F(PlayerPanel, FurtherPanelsRetainTheSharedInstanceUntilTheLastGoes)
{
  auto first = std::make_unique<TLibVlcPlayer>(nullptr);
  // The log restarts, so the calls checked below are only the second panel's.
  Fake().Reset();
  Fake().SetVersion("3.0.24 Vetinari");
  auto second = std::make_unique<TLibVlcPlayer>(nullptr);
  const Calls calls = TakeCalls();
  ASSERT_FALSE(calls.empty());
  // The second panel retains the existing instance instead of calling new, and skips the message
  // check.
  EXPECT_EQ(calls.front(), "libvlc_retain(instance)");
  EXPECT_EQ(Calls(calls.begin() + 1, calls.begin() + 3),
            (Calls{"libvlc_get_version()", "libvlc_media_player_new(instance)"}));
  EXPECT_EQ(second->Caption(), "3.0.24 Vetinari");
  EXPECT_EQ(second->LastError(), "");

  first.reset();
  second.reset();
  const Calls released = TakeCalls();
  // Each panel releases once, so the two releases match one new and one retain.
  EXPECT_EQ(std::count(released.begin(), released.end(), "libvlc_release(instance)"), 2);

  // With every panel gone the instance is released for good, so a new panel makes a new one.
  auto third = std::make_unique<TLibVlcPlayer>(nullptr);
  // Once both are released, a third panel goes through the full construction again, new included.
  EXPECT_EQ(TakeCalls(), ConstructionCalls(*third));
}

TEST_F(PlayerPanel, LibraryMessageAfterCreationLeavesThePanelWithoutPlayer)
{
  Fake().SetErrorMessage("no interface module");
  auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
  // A message right after new stops construction there: no version, no player, no window binding.
  EXPECT_EQ(TakeCalls(), (Calls{"libvlc_new(2, -I, dummy)", "libvlc_errmsg()"}));
  EXPECT_EQ(panel->Caption(), "no interface module");
  EXPECT_EQ(panel->LastError(), "no interface module");
  EXPECT_EQ(panel->GetState(), 0);
  panel->Play("http://127.0.0.1/stream");
  // Play with no player calls nothing in the library.
  EXPECT_TRUE(TakeCalls().empty());
  // The instance it got is still the panel's to give back.
  panel.reset();
  // The panel still gives back the instance it was handed.
  EXPECT_EQ(TakeCalls(), Calls{"libvlc_release(instance)"});
}

TEST_F(PlayerPanel, NoInstanceAndNoMessageLeavesCaptionEmpty)
{
  Fake().SetGivesInstance(false);
  auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
  // Without an instance or a message the caption stays empty, and destruction calls nothing
  // because there is nothing to release.
  EXPECT_EQ(TakeCalls(), (Calls{"libvlc_new(2, -I, dummy)", "libvlc_errmsg()"}));
  EXPECT_EQ(panel->Caption(), "");
  EXPECT_EQ(panel->LastError(), "");
  panel.reset();
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(PlayerPanel, WithoutPlayerOperationsAndDestructionCallNothingOfThePlayer)
{
  Fake().SetGivesPlayer(false);
  auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
  // With no player, construction stops after media_player_new: no window binding and no event
  // attaches.
  EXPECT_EQ(TakeCalls(), (Calls{"libvlc_new(2, -I, dummy)", "libvlc_errmsg()", "libvlc_get_version()",
                                "libvlc_media_player_new(instance)"}));
  EXPECT_EQ(panel->Caption(), "3.0.0 Fake");
  panel->Play("http://127.0.0.1/stream");
  panel->Pause();
  panel->SetVideoAspectRatio("4:3");
  panel->SetAudioMute(true);
  panel->SetAudioVolume(50);
  EXPECT_EQ(panel->GetState(), 0);
  EXPECT_TRUE(TakeCalls().empty());
  panel.reset();
  EXPECT_EQ(TakeCalls(), Calls{"libvlc_release(instance)"});
}

TEST_F(PlayerPanel, DesignedPanelCallsNothing)
{
  // The panel takes its designing state from its owner, never touches the library, and still gets
  // its black colour.
  TComponent form(nullptr);
  form.SetDesigning(true);
  auto* panel = new TLibVlcPlayer(&form);
  EXPECT_TRUE(panel->Designing());
  EXPECT_EQ(panel->Caption(), "");
  EXPECT_EQ(panel->Color(), clBlack);
  delete panel;
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(PlayerPanel, PlayOpensFilesAsPathsAndAddressesAsLocations)
{
  const std::string file = std::filesystem::temp_directory_path() / "zz_player_clip.ts";
  // A real file is written so that Play finds an existing path.
  std::ofstream(file) << "x";
  auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
  Fake().Reset();

  panel->Play("http://127.0.0.1:8080/live.ts");
  // Every Play starts by stopping and clearing the media; an opened one then selects pulse and
  // then alsa, reading the volume after each, before play.
  const Calls start{"libvlc_media_player_stop(player)", "libvlc_media_player_set_media(player, NULL)"};
  const Calls output{"libvlc_audio_output_set(player, pulse)", "libvlc_audio_get_volume(player)",
                     "libvlc_audio_output_set(player, alsa)", "libvlc_audio_get_volume(player)"};
  // An address opens as a location; the fake numbers its media objects media1, media2 and so on.
  EXPECT_EQ(TakeCalls(),
            (start + Calls{"libvlc_media_new_location(instance, http://127.0.0.1:8080/live.ts) = media1",
                          "libvlc_media_player_set_media(player, media1)"} + output + Calls{"libvlc_media_player_play(player)"}));
  panel->Play(file);
  // The earlier media is released after clearing and before the new one is made; an existing file
  // opens as a path.
  EXPECT_EQ(TakeCalls(),
            (start + Calls{"libvlc_media_release(media1)", "libvlc_media_new_path(instance, " + file + ") = media2",
                          "libvlc_media_player_set_media(player, media2)"} + output + Calls{"libvlc_media_player_play(player)"}));
  // A directory, or a path that names nothing, is neither a file nor a location: nothing opens.
  panel->Play(std::filesystem::temp_directory_path());
  EXPECT_EQ(TakeCalls(), (start + Calls{"libvlc_media_release(media2)"}));
  // The path does not exist and no media is held, so only the stop and the clearing are logged.
  panel->Play(file + ".gone ");
  EXPECT_EQ(TakeCalls(), start);
  panel->Play("udp://@:1234");
  EXPECT_EQ(TakeCalls(), (start + Calls{"libvlc_media_new_location(instance, udp://@:1234) = media3",
                                        "libvlc_media_player_set_media(player, media3)"} + output +
                             Calls{"libvlc_media_player_play(player)"}));

  panel.reset();
  const Calls end = TakeCalls();
  ASSERT_GE(end.size(), 5u);
  // The last media is released after the player and before the instance.
  EXPECT_EQ(Calls(end.end() - 5, end.end()),
            (Calls{"libvlc_media_player_stop(player)", "libvlc_media_player_set_media(player, NULL)",
                   "libvlc_media_player_release(player)", "libvlc_media_release(media3)", "libvlc_release(instance)"}));
  std::filesystem::remove(file);
}

// The library makes a new audio output for every start: the last level and mute
// set go to it before the start, so none of the stream plays at another level.
TEST_F(PlayerPanel, EachStartGivesTheNewAudioOutputTheLastLevelAndMute)
{
  auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
  const Calls made{"libvlc_audio_output_set(player, pulse)", "libvlc_audio_get_volume(player)",
                   "libvlc_audio_output_set(player, alsa)", "libvlc_audio_get_volume(player)"};
  // Takes the calls from the first output selection up to play, not including play.
  auto outputCalls = [] {
    Calls calls = TakeCalls();
    const auto first = std::find(calls.begin(), calls.end(), "libvlc_audio_output_set(player, pulse)");
    const auto play = std::find(calls.begin(), calls.end(), "libvlc_media_player_play(player)");
    EXPECT_NE(play, calls.end());
    return Calls(first, play);
  };
  panel->Play("http://127.0.0.1/a");
  EXPECT_EQ(outputCalls(), made);  // nothing set yet: the output keeps its own level
  panel->SetAudioVolume(60);
  panel->SetAudioVolume(201);  // ignored, as is -1: the level stays 60
  panel->SetAudioVolume(-1);
  panel->SetAudioMute(true);
  TakeCalls();
  panel->Play("http://127.0.0.1/a");
  // The stored level 60 and mute 1 are applied after the output is selected and before play.
  EXPECT_EQ(outputCalls(), (made + Calls{"libvlc_audio_set_volume(player, 60)", "libvlc_audio_set_mute(player, 1)"}));
  panel->SetAudioMute(false);
  panel->SetAudioVolume(0);
  TakeCalls();
  panel->Play("http://127.0.0.1/a");
  // A level of 0 counts as set and is applied, unlike the state before any level was set.
  EXPECT_EQ(outputCalls(), (made + Calls{"libvlc_audio_set_volume(player, 0)", "libvlc_audio_set_mute(player, 0)"}));
}

// A stop that the library does not end holds the caller half a second at most: the
// newest address opens once it ends, and a panel destroyed meanwhile leaves the player to it.
TEST_F(PlayerPanel, StopThatHangsNeverHoldsTheCaller)
{
  auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
  TakeCalls();
  // The fake's stop now takes 1500 ms.
  Fake().SetStopTime(1500);
  QElapsedTimer clock;
  clock.start();
  panel->Play("http://127.0.0.1/a");
  panel->Play("http://127.0.0.1/b");
  EXPECT_LT(clock.elapsed(), 1200);
  // Both calls return in under 1200 ms, and only one stop is logged although Play was called
  // twice.
  EXPECT_EQ(TakeCalls(), Calls{"libvlc_media_player_stop(player)"});
  const Calls output{"libvlc_audio_output_set(player, pulse)", "libvlc_audio_get_volume(player)",
                     "libvlc_audio_output_set(player, alsa)", "libvlc_audio_get_volume(player)"};
  QDeadlineTimer deadline(10000);
  auto started = [] {
    const Calls calls = Fake().Calls();
    return std::count(calls.begin(), calls.end(), "libvlc_media_player_play(player)") > 0;
  };
  // Handles events until play appears, for at most 10 s.
  while (!started() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Only b opens once the stop ends; a, replaced while the stop hung, is never opened.
  EXPECT_EQ(TakeCalls(), (Calls{"libvlc_media_player_set_media(player, NULL)",
                                "libvlc_media_new_location(instance, http://127.0.0.1/b) = media1",
                                "libvlc_media_player_set_media(player, media1)"} + output +
                         Calls{"libvlc_media_player_play(player)"}));

  clock.restart();
  panel.reset();
  // Destroying the panel during another hanging stop returns in under 1400 ms; neither the player
  // nor media1 is released in the log, yet the instance is released last.
  EXPECT_LT(clock.elapsed(), 1400);
  const Calls end = TakeCalls();
  EXPECT_EQ(std::count(end.begin(), end.end(), "libvlc_media_player_release(player)"), 0);
  EXPECT_EQ(std::count(end.begin(), end.end(), "libvlc_media_release(media1)"), 0);
  EXPECT_EQ(end.back(), "libvlc_release(instance)");
}

TEST_F(PlayerPanel, StateIsZeroOutsideTheLibrarysRangeAndPauseActsOnlyWhilePlaying)
{
  auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
  // Each state from -1 to 8: GetState passes on 0 to 7 and gives 0 for the rest, and Pause reads
  // the state twice but pauses only at 3.
  for (int state = -1; state <= 8; ++state) {
    SCOPED_TRACE(state);
    Fake().Reset();
    Fake().SetState(state);
    EXPECT_EQ(panel->GetState(), state >= 0 && state <= 7 ? state : 0);
    panel->Pause();
    Calls expected{"libvlc_media_player_get_state(player)", "libvlc_media_player_get_state(player)"};
    if (state == 3)
      expected.push_back("libvlc_media_player_pause(player)");
    EXPECT_EQ(Fake().Calls(), expected);
  }
}

// A paused picture is left standing without its output redrawing it, but only once the
// panel holds it; a play that came meanwhile keeps its video. A picture the library did
// not write (a busy machine) is asked for again, the video on until it comes.
TEST_F(PlayerPanel, PauseSwitchesTheVideoOffOnceThePictureStands)
{
  // Handles events for the given time, then counts snapshot requests and video-off calls in the
  // whole log, which is never cleared within a case.
  const auto settle = [](int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const Calls calls = Fake().Calls();
    return std::pair(std::count(calls.begin(), calls.end(), "libvlc_video_take_snapshot(player, 0, 0, 0)"),
                     std::count(calls.begin(), calls.end(), "libvlc_video_set_track(player, -1)"));
  };
  struct Case {
    int stateAfterPause;
    bool picture;
    long snapshots, off;
  };
  // Paused with a picture: one snapshot and the video off once. Still at state 3, as after a play:
  // neither. No picture written: two requests in 1200 ms and the video stays on.
  for (const Case& c : {Case{4, true, 1, 1}, Case{3, true, 0, 0}, Case{4, false, 2, 0}}) {
    // The trace label is state * 10 + picture, so 41, 31 and 40.
    SCOPED_TRACE(c.stateAfterPause * 10 + c.picture);
    auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
    Fake().Reset();
    Fake().SetGivesSnapshot(c.picture);
    Fake().SetState(3);
    panel->Pause();
    Fake().SetState(c.stateAfterPause);
    EXPECT_EQ(settle(1200), std::pair(c.snapshots, c.off));
    if (!c.picture) {
      Fake().SetGivesSnapshot(true);
      // Once the fake writes the picture, the next request succeeds: one more snapshot and the
      // video off once.
      EXPECT_EQ(settle(600), std::pair(c.snapshots + 1, 1L));
    }
  }
}

TEST_F(PlayerPanel, VolumeMuteAndAspectReachTheLibraryAsGiven)
{
  auto panel = std::make_unique<TLibVlcPlayer>(nullptr);
  Fake().Reset();
  // 201 and -1 are outside 0 to 200 and never reach the library; 0, 200 and 100 do.
  for (int level : {0, 200, 201, -1, 100})
    panel->SetAudioVolume(level);
  panel->SetAudioMute(true);
  panel->SetAudioMute(false);
  panel->SetVideoAspectRatio("16:9");
  // An empty ratio is passed on as it is.
  panel->SetVideoAspectRatio("");
  EXPECT_EQ(Fake().Calls(), (Calls{"libvlc_audio_set_volume(player, 0)", "libvlc_audio_set_volume(player, 200)",
                                   "libvlc_audio_set_volume(player, 100)", "libvlc_audio_set_mute(player, 1)",
                                   "libvlc_audio_set_mute(player, 0)",
                                   "libvlc_video_set_aspect_ratio(player, \"16:9\")",
                                   "libvlc_video_set_aspect_ratio(player, \"\")"}));
}

}  // namespace
