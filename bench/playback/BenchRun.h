#pragma once
// What the playback benchmarks share: where the build and the clip are, a program
// directory of the benchmark's own, starting a subject there, and measuring it.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Subject.h"
#include "XScreen.h"

// A number of seconds from the environment, or `fallback`.
double EnvSeconds(const char* name, double fallback);
void Sleep(double seconds);
// The build tree: bench/ holds the subjects, its top the program and the demo clip.
const std::filesystem::path& BuildDir();
std::string Clip();
// A program directory of its own: a copy of the program, the library, the skin, and the clip as station 1.
const std::filesystem::path& ProgramDir();
// Starts argv in the program directory, with it as home.
std::unique_ptr<Subject> Start(const std::vector<std::string>& argv);
double Ms(long long ns);
// CPU of the tree over `seconds`, in per cent of one core.
double CpuPercent(const Subject& subject, double seconds);
// The benchmark's X screen, its root painted anew.
XScreen& BenchScreen();
// Nanoseconds from `start` to a window of the subject showing what it paints first.
long long TimeToVisible(Subject& subject, long long start, const std::string& name);

// Calls found every 3 ms until it gives a value or `seconds` have passed.
template <typename Found>
auto PollFor(Found found, double seconds)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (auto value = found(); value || std::chrono::steady_clock::now() > deadline)
      return value;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
}
