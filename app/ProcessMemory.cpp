#include "app/ProcessMemory.h"

#include <fstream>
#include <string>

int64_t ResidentMemoryBytes()
{
  std::ifstream status("/proc/self/status");
  std::string key;
  int64_t kilobytes = 0;
  while (status >> key) {
    if (key == "VmRSS:" && status >> kilobytes)
      return kilobytes * 1024;
    status.ignore(4096, '\n');
  }
  return 0;
}
