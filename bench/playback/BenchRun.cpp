#include "BenchRun.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

double EnvSeconds(const char* name, double fallback)
{
  const char* value = std::getenv(name);
  return value ? std::atof(value) : fallback;
}

void Sleep(double seconds)
{
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

const fs::path& BuildDir()
{
  static const fs::path dir = std::getenv("ZZ_BUILD_DIR") ? fs::absolute(std::getenv("ZZ_BUILD_DIR"))
                                                          : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  return dir;
}

std::string Clip()
{
  const char* clip = std::getenv("ZZ_CLIP");
  return fs::absolute(clip ? fs::path(clip) : BuildDir() / "demo.mp4");
}

const fs::path& ProgramDir()
{
  static const fs::path dir = [] {
    char pattern[] = "/tmp/zz-playback-XXXXXX";
    const fs::path made = mkdtemp(pattern);
    fs::copy_file(BuildDir() / "ZadiZAPlayer", made / "ZadiZAPlayer");
    fs::copy_file(BuildDir() / "zadizaplayer-adview", made / "zadizaplayer-adview");
    fs::create_symlink(fs::read_symlink(BuildDir() / "libvlc.so.5"), made / "libvlc.so.5");
    fs::create_directory_symlink(fs::canonical(BuildDir() / "Skins"), made / "Skins");
    std::ofstream(made / "tvstations.txt") << Clip() << "\nDemo\nClip\n";
    return made;
  }();
  return dir;
}

std::unique_ptr<Subject> Start(const std::vector<std::string>& argv)
{
  const std::string dir = ProgramDir();
  return std::make_unique<Subject>(argv, dir, std::vector<std::string>{"HOME=" + dir, "XDG_RUNTIME_DIR=" + dir});
}

double Ms(long long ns)
{
  return static_cast<double>(ns) / 1e6;
}

double CpuPercent(const Subject& subject, double seconds)
{
  const double before = subject.CpuSeconds();
  const long long start = MonotonicNs();
  Sleep(seconds);
  return 100.0 * (subject.CpuSeconds() - before) / (static_cast<double>(MonotonicNs() - start) / 1e9);
}

XScreen& BenchScreen()
{
  static XScreen screen;
  screen.PaintRoot();
  return screen;
}

// Milliseconds from exec to a window of the process showing what it paints first.
// A window counts as shown when the share of its pixels that no longer show the
// root reaches 95 % of the share it settles at: parts a subject never paints
// (the program's video area, an empty native window) do not hold it back.
// For a subject started at `start` (ns), which goes on running; in ns.
long long TimeToVisible(Subject& subject, long long start, const std::string& name)
{
  XScreen& screen = BenchScreen();
  std::vector<std::pair<long long, double>> shares;
  const auto settled = PollFor(
      [&]() -> std::optional<long long> {
        const auto top = screen.TopLevelOf(subject.Pid());
        if (!top)
          return std::nullopt;
        shares.emplace_back(MonotonicNs(), screen.PaintedShare(screen.AreaOf(*top)));
        if (MonotonicNs() - shares.front().first > 1500000000LL)
          return shares.back().first;
        return std::nullopt;
      },
      30);
  if (!settled || shares.back().second == 0)
    throw std::runtime_error("no window of " + name + " within 30 s");
  const double final = shares.back().second;
  for (const auto& [time, share] : shares) {
    if (share >= 0.95 * final)
      return time - start;
  }
  return shares.back().first - start;
}
