/*
 * Starts a program as a forked child with its stdout on a pipe, then watches it from outside.
 * WaitFor reads that pipe into a buffer and splits it into lines. Tree scans /proc for the live
 * descendants, and CpuSeconds and Memory sum over that tree, so each counts only the processes
 * alive when it is called. The destructor ends the tree with SIGTERM, then SIGKILL, and waits for
 * its members to disappear before it closes the pipe.
 */
#include "Subject.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Fields of /proc/<pid>/stat after the command name: state is field 3.
std::vector<std::string> StatFields(pid_t pid)
{
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(file, line);
  // The command name in parentheses may hold spaces or ')', so the last ')' is used. The fields
  // start two characters after it, past ") ".
  const auto close = line.rfind(')');
  std::vector<std::string> fields;
  // A process that has already gone leaves the line empty, and the result is then empty.
  if (close == std::string::npos)
    return fields;
  std::istringstream rest(line.substr(close + 2));
  for (std::string field; rest >> field;)
    fields.push_back(field);
  return fields;
}

// Sum of the "<key>: <n> kB" lines of a /proc file.
double SumKiB(const std::string& path, const std::string& key)
{
  std::ifstream file(path);
  double sum = 0;
  for (std::string line; std::getline(file, line);) {
    // Only lines that start with the key and a colon count, so "Pss:" matches the total but not
    // "Pss_Anon:". atof skips the spaces and stops at " kB": "VmRSS:  2048 kB" adds 2048.
    if (line.rfind(key + ":", 0) == 0)
      sum += std::atof(line.c_str() + key.size() + 1);
  }
  return sum;
}

}  // namespace

long long MonotonicNs()
{
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Subject::Subject(const std::vector<std::string>& argv, const std::string& dir, const std::vector<std::string>& env)
{
  int pipe[2];
  // Both ends close at exec, but the copy dup2 makes on stdout does not carry the flag, so the
  // child keeps it.
  if (pipe2(pipe, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipe[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    if (chdir(dir.c_str()) != 0)
      _exit(126);
    for (const auto& entry : env)
      putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> args;
    for (const auto& arg : argv)
      args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipe[1]);
  out_ = pipe[0];
  if (pid_ < 0)
    throw std::runtime_error("fork failed");
}

Subject::~Subject()
{
  const auto tree = Tree();
  for (pid_t pid : tree)
    kill(pid, SIGTERM);
  // This waits at most 500 x 10 ms = 5 s for the started process to exit.
  for (int i = 0; i < 500 && Running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  for (pid_t pid : Tree())
    kill(pid, SIGKILL);
  waitpid(pid_, nullptr, 0);
  // Let the last helper processes of the tree go before the next subject starts.
  for (pid_t pid : tree) {
    // Signal 0 only tests whether the pid still exists; each pid gets up to 2 s.
    for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(out_);
}

bool Subject::Running()
{
  return waitpid(pid_, nullptr, WNOHANG) == 0;
}

std::optional<long long> Subject::WaitFor(const std::string& word, std::chrono::milliseconds timeout)
{
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Lines that do not start with the word are dropped, so a later call never sees them.
    for (auto end = buffer_.find('\n'); end != std::string::npos; end = buffer_.find('\n')) {
      const std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      if (line.rfind(word + " ", 0) == 0)
        return std::atoll(line.c_str() + word.size() + 1);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return std::nullopt;
    pollfd entry{out_, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(left.count())) <= 0)
      continue;
    char chunk[512];
    const ssize_t got = read(out_, chunk, sizeof chunk);
    // End of file, once every writer of the pipe has closed it, or a read error ends the wait with
    // no value.
    if (got <= 0)
      return std::nullopt;
    buffer_.append(chunk, static_cast<size_t>(got));
  }
}

std::vector<pid_t> Subject::Tree() const
{
  std::vector<std::pair<pid_t, pid_t>> parents;  // (pid, parent)
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const auto fields = StatFields(std::atoi(name.c_str()));
    // fields[0] is the state and fields[1] the parent pid; zombies are left out.
    if (fields.size() > 1 && fields[0] != "Z")
      parents.emplace_back(std::atoi(name.c_str()), std::atoi(fields[1].c_str()));
  }
  std::vector<pid_t> tree{pid_};
  // The list grows while it is walked, so a grandchild is found when its parent's turn comes.
  // Indexing is used because push_back may move the elements.
  for (size_t i = 0; i < tree.size(); ++i) {
    for (const auto& [pid, parent] : parents) {
      if (parent == tree[i])
        tree.push_back(pid);
    }
  }
  return tree;
}

double Subject::CpuSeconds() const
{
  double ticks = 0;
  for (pid_t pid : Tree()) {
    const auto fields = StatFields(pid);
    // utime, stime, cutime, cstime are fields 14 to 17 of the whole line.
    for (size_t field = 11; field <= 14 && field < fields.size(); ++field)
      ticks += std::atof(fields[field].c_str());
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TreeMemory Subject::Memory() const
{
  TreeMemory memory;
  for (pid_t pid : Tree()) {
    const std::string dir = "/proc/" + std::to_string(pid);
    const double rss = SumKiB(dir + "/status", "VmRSS") / 1024;
    memory.rssMiB += rss;
    if (pid == pid_)
      memory.mainRssMiB = rss;
    // Each process's proportional share is added, so pages shared within the tree are counted once
    // in total.
    memory.pssMiB += SumKiB(dir + "/smaps_rollup", "Pss") / 1024;
    ++memory.processes;
  }
  return memory;
}

