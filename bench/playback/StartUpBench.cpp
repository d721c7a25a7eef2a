// Starting beside the peers: exec -> window visible (painted on the screen) for a
// bare Qt Widgets window, the player panel alone and the program (BM_StartUp); VLC,
// mpv and ffplay, where installed, playing the same clip: exec -> window visible,
// CPU and memory while playing (BM_Peers).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "BenchRun.h"

namespace {

namespace fs = std::filesystem;

double StartToVisible(const std::vector<std::string>& argv)
{
  const long long start = MonotonicNs();
  auto subject = Start(argv);
  return Ms(TimeToVisible(*subject, start, argv[0]));
}

// The program beside a bare window and beside the player panel alone in a window
// (the media library loaded, its instance and player made). All started in turn,
// in a rotating order.
void BM_StartUp(benchmark::State& state)
{
  static int round = 0;
  const std::vector<std::pair<std::string, std::vector<std::string>>> subjects{
      {"bare", {BuildDir() / "bench/bare_window"}},
      {"panel", {BuildDir() / "bench/panel_player", Clip()}},
      {"program", {ProgramDir() / "ZadiZAPlayer"}}};
  for (auto _ : state) {
    std::vector<double> ms(subjects.size());
    try {
      if (round == 0) {  // the first start of each reads its libraries from disk
        for (const auto& subject : subjects)
          StartToVisible(subject.second);
      }
      for (size_t i = 0; i < subjects.size(); ++i) {
        const size_t pick = (i + static_cast<size_t>(round)) % subjects.size();
        ms[pick] = StartToVisible(subjects[pick].second);
      }
      ++round;
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
    state.SetIterationTime(ms.back() / 1000);
    for (size_t i = 0; i < subjects.size(); ++i) {
      state.counters["start_" + subjects[i].first + "_ms"] = ms[i];
      state.counters["start_" + subjects[i].first + "_x"] = ms[i] / ms[0];
    }
  }
}
BENCHMARK(BM_StartUp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The players a user would pick instead, where installed. VLC refuses to run as
// root: then it runs as nobody, with a home of its own.
std::vector<std::pair<std::string, std::vector<std::string>>> Peers()
{
  std::vector<std::pair<std::string, std::vector<std::string>>> peers;
  if (fs::exists("/usr/bin/vlc")) {
    std::vector<std::string> vlc{"/usr/bin/vlc", "--no-qt-privacy-ask", Clip()};
    if (geteuid() == 0) {
      static const std::string home = [] {
        char pattern[] = "/tmp/zz-vlc-home-XXXXXX";
        const std::string made = mkdtemp(pattern);
        fs::permissions(made, fs::perms::all);
        return made;
      }();
      vlc.insert(vlc.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                               "/usr/bin/env", "HOME=" + home, "XDG_RUNTIME_DIR=" + home});
    }
    peers.emplace_back("vlc", vlc);
  }
  if (fs::exists("/usr/bin/mpv"))
    peers.push_back({"mpv", {"/usr/bin/mpv", Clip()}});
  if (fs::exists("/usr/bin/ffplay"))
    peers.push_back({"ffplay", {"/usr/bin/ffplay", "-loglevel", "quiet", Clip()}});
  return peers;
}

// Each peer plays the clip from its start: exec -> window visible, then CPU and
// memory of its process tree while playing.
void BM_Peers(benchmark::State& state)
{
  static int round = 0;
  const auto peers = Peers();
  for (auto _ : state) {
    try {
      for (size_t i = 0; i < peers.size(); ++i) {
        const auto& [name, argv] = peers[(i + static_cast<size_t>(round)) % peers.size()];
        const long long start = MonotonicNs();
        auto subject = Start(argv);
        state.counters["start_" + name + "_ms"] = Ms(TimeToVisible(*subject, start, name));
        Sleep(1);
        state.counters["cpu_pct_" + name] = CpuPercent(*subject, EnvSeconds("ZZ_PLAY_SECONDS", 8));
        const TreeMemory memory = subject->Memory();
        state.counters["rss_mib_" + name] = memory.rssMiB;
        state.counters["pss_mib_" + name] = memory.pssMiB;
      }
      ++round;
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
    state.SetIterationTime(1);
  }
}
BENCHMARK(BM_Peers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
