// The guard on a shared-memory file system that is full, read-only or missing:
// copies of guard_probe in a mount namespace of their own with a private /dev/shm.

#include <gtest/gtest.h>

#include <QFile>
#include <unistd.h>

#include "GuardProbe.h"
#include "TestApp.h"

namespace {

struct ShmCase {
  const char* name;
  // Shell commands run in the first copy's namespace before it starts, and before the second.
  const char* before;
  const char* between;
  const char* limit;
  // What the first copy says on stderr, and whether the second copy is turned away.
  const char* reason;
  bool secondTurnedAway;
};

// One page for the record and one for a filler: full once the filler is written.
const ShmCase kCases[] = {
  {"full before the start", "mount -t tmpfs -o size=4k tmpfs /dev/shm && head -c 4096 /dev/zero >/dev/shm/fill", "",
   "0", "no room for /TOneInstance::", true},
  {"full while handing over", "mount -t tmpfs -o size=8k tmpfs /dev/shm",
   "head -c 4096 /dev/zero >/dev/shm/fill", "-1", "", true},
  {"read-only", "mount -t tmpfs -o ro tmpfs /dev/shm", "", "0", "Read-only file system", false},
  {"missing", "mount -t tmpfs tmpfs /dev", "", "0", "No such file or directory", false},
};

// Runs `commands` and then the probe in the mount namespace: a new one, or that of process `pid`.
Probe InNamespace(const QString& pid, const QString& commands, const QStringList& arguments)
{
  const QStringList enter = pid.isEmpty() ? QStringList{"unshare", "-m"} : QStringList{"nsenter", "-t", pid, "-m"};
  const QString script = commands.isEmpty() ? "exec \"$0\" \"$@\"" : commands + " && exec \"$0\" \"$@\"";
  return Probe(enter.mid(1) + QStringList{"sh", "-c", script, ProbePath()} + arguments, enter.first());
}

}  // namespace

TEST(GuardShmTest, UnusableSharedMemoryNeverCrashesAndIsExplained)
{
  ASSERT_TRUE(QFile::exists(ProbePath())) << "GUARD_PROBE not set";
  if (geteuid() != 0)
    GTEST_SKIP() << "a private /dev/shm needs root";
  TestApp();
  for (const ShmCase& item : kCases) {
    SCOPED_TRACE(item.name);
    Probe first = InNamespace("", item.before, {item.limit, "20000"});
    const QString running = first.WaitFor("running", 5000);
    ASSERT_FALSE(running.isEmpty()) << first.Errors().toStdString();
    EXPECT_TRUE(first.Errors().contains(item.reason)) << first.Errors().toStdString();
    Probe second = InNamespace(running.section(' ', 1), item.between, {item.limit, "20000"});
    if (item.secondTurnedAway) {
      EXPECT_TRUE(second.EndedWithZero(5000)) << second.Errors().toStdString();
      EXPECT_EQ(second.Output(), "");
    } else {
      EXPECT_FALSE(second.WaitFor("running", 5000).isEmpty()) << second.Errors().toStdString();
    }
    first.Kill();
    EXPECT_FALSE(first.Output().contains("handover"));
  }
}
