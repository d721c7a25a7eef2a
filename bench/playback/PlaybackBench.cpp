// Playing and starting, measured from outside as a user meets them, each beside
// its peer in the same run and in alternating order, so the ratios share the
// machine's noise:
// - BM_Playback: the media library alone (bare_player), the player panel alone
//   (panel_player) and the whole program play the same clip after a typed Space:
//   Play -> Playing event, Space -> first picture on the screen, CPU per second of
//   playing, memory while playing, CPU once the play toggle has stopped (paused) it;
//   for the program also its CPU and memory (with the advertisement's view process)
//   before the first play, and Space -> picture when Space comes as soon as the
//   window shows, beside the same about 4 s later.
// - BM_StartUp and BM_Peers: see StartUpBench.cpp.
// Run it through run.sh, which gives it its own Xvfb and prints the medians.

#include <benchmark/benchmark.h>
#include <X11/keysym.h>

#include <optional>

#include "BenchRun.h"

namespace {

using std::chrono::milliseconds;

enum class Kind { Bare, Panel, Program, ProgramEarly };
constexpr int VideoWidth = 465, VideoHeight = 297;

std::unique_ptr<Subject> StartPlayer(Kind kind)
{
  switch (kind) {
    case Kind::Bare: return Start({BuildDir() / "bench/bare_player", Clip()});
    case Kind::Panel: return Start({BuildDir() / "bench/panel_player", Clip()});
    case Kind::Program:
    case Kind::ProgramEarly: break;
  }
  return Start({ProgramDir() / "ZadiZAPlayer"});
}

struct PlayFigures {
  double spaceToPicture = 0, playToPlaying = 0, playToPicture = 0;
  double cpuPercent = 0, idlePercent = 0, stoppedPercent = 0;
  TreeMemory memory, memoryWithAdvertisement;
};

PlayFigures Play(XScreen& screen, Kind kind)
{
  PlayFigures figures;
  auto subject = StartPlayer(kind);
  const auto top = PollFor([&] { return screen.TopLevelOf(subject->Pid()); }, 30);
  const auto area = top ? PollFor([&] { return screen.FindArea(*top, VideoWidth, VideoHeight); }, 10) : std::nullopt;
  if (!area)
    throw std::runtime_error("no video area of " + std::to_string(static_cast<int>(kind)) + " on the screen");
  if (kind == Kind::Program) {
    Sleep(1);  // the advertisement loads; Space comes about 4 s after the window showed
    figures.idlePercent = CpuPercent(*subject, 2.7);
    figures.memoryWithAdvertisement = subject->Memory();
  } else if (kind != Kind::ProgramEarly) {
    Sleep(1);
  }
  screen.Focus(*top);
  if (kind != Kind::ProgramEarly)
    Sleep(0.3);
  const auto before = screen.Rows(*area);
  const long long typed = MonotonicNs();
  screen.Type(XK_space);
  const auto shown = PollFor(
      [&]() -> std::optional<long long> {
        if (NewlyLitShare(before, screen.Rows(*area)) > 0.3)
          return MonotonicNs();
        return std::nullopt;
      },
      10);
  if (!shown)
    throw std::runtime_error("no picture within 10 s, kind " + std::to_string(static_cast<int>(kind)));
  figures.spaceToPicture = Ms(*shown - typed);
  if (kind == Kind::ProgramEarly)
    return figures;
  if (kind != Kind::Program) {
    const auto play = subject->WaitFor("play", milliseconds(2000));
    const auto playing = subject->WaitFor("playing", milliseconds(5000));
    if (!play || !playing)
      throw std::runtime_error("the player did not report Play and Playing");
    figures.playToPlaying = Ms(*playing - *play);
    figures.playToPicture = Ms(*shown - *play);
  }
  Sleep(2);
  figures.cpuPercent = CpuPercent(*subject, EnvSeconds("ZZ_PLAY_SECONDS", 8));
  figures.memory = subject->Memory();
  screen.Type(XK_space);  // the play toggle's stop: a pause, the picture stays
  Sleep(2);
  figures.stoppedPercent = CpuPercent(*subject, EnvSeconds("ZZ_IDLE_SECONDS", 5));
  return figures;
}

// Sets <name>_<subject> for every subject that has the figure, and <name>_<subject>_x beside bare libvlc.
void Counter(benchmark::State& state, const std::string& name, double bare, std::optional<double> panel,
             std::optional<double> program)
{
  state.counters[name + "_bare"] = bare;
  for (const auto& [subject, value] : {std::pair{"panel", panel}, std::pair{"program", program}}) {
    if (!value)
      continue;
    state.counters[name + "_" + subject] = *value;
    state.counters[name + "_" + subject + "_x"] = *value / bare;
  }
}

void Report(benchmark::State& state, const PlayFigures& bare, const PlayFigures& panel, const PlayFigures& program,
            const PlayFigures& early)
{
  Counter(state, "picture_ms", bare.spaceToPicture, panel.spaceToPicture, program.spaceToPicture);
  Counter(state, "play_picture_ms", bare.playToPicture, panel.playToPicture, std::nullopt);
  Counter(state, "playing_ms", bare.playToPlaying, panel.playToPlaying, std::nullopt);
  Counter(state, "cpu_pct", bare.cpuPercent, panel.cpuPercent, program.cpuPercent);
  Counter(state, "rss_mib", bare.memory.rssMiB, panel.memory.rssMiB, program.memory.rssMiB);
  Counter(state, "rss_main_mib", bare.memory.mainRssMiB, panel.memory.mainRssMiB, program.memory.mainRssMiB);
  Counter(state, "pss_mib", bare.memory.pssMiB, panel.memory.pssMiB, program.memory.pssMiB);
  Counter(state, "stopped_pct", bare.stoppedPercent, panel.stoppedPercent, program.stoppedPercent);
  auto& c = state.counters;
  c["idle_program_pct"] = program.idlePercent;
  c["processes_program"] = program.memory.processes;
  c["rss_program_with_ad_mib"] = program.memoryWithAdvertisement.rssMiB;
  c["pss_program_with_ad_mib"] = program.memoryWithAdvertisement.pssMiB;
  c["processes_program_with_ad"] = program.memoryWithAdvertisement.processes;
  c["picture_early_ms"] = early.spaceToPicture;
  c["picture_early_x"] = early.spaceToPicture / program.spaceToPicture;
}

void BM_Playback(benchmark::State& state)
{
  static int round = 0;
  for (auto _ : state) {
    constexpr int kinds = 4;
    PlayFigures figures[kinds];
    try {
      for (int i = 0; i < kinds; ++i)
        figures[(i + round) % kinds] = Play(BenchScreen(), static_cast<Kind>((i + round) % kinds));
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
    ++round;
    state.SetIterationTime(figures[2].spaceToPicture / 1000);
    Report(state, figures[0], figures[1], figures[2], figures[3]);
  }
}
BENCHMARK(BM_Playback)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
