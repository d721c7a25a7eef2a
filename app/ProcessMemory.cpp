#include "app/ProcessMemory.h"

#include <unistd.h>

#include <cstdio>

// statm's second field is the resident size in pages: one short line, where
// status holds some fifty to read through, and the watchdog asks every second.
int64_t ResidentMemoryBytes()
{
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm)
    return 0;
  long long size = 0, resident = 0;
  const bool read = std::fscanf(statm, "%lld %lld", &size, &resident) == 2;
  std::fclose(statm);
  return read ? resident * sysconf(_SC_PAGESIZE) : 0;
}
