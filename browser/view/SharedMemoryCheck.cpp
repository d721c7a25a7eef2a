#include "browser/view/SharedMemoryCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// About what the engine takes before its first page.
constexpr off_t ProbeBytes = 4 << 20;

}  // namespace

std::string SharedMemoryProblem()
{
  const std::string name = "/zadizaplayer-adview-probe-" + std::to_string(getpid());
  const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd < 0)
    return std::string("cannot create a shared memory object: ") + std::strerror(errno);
  shm_unlink(name.c_str());
  // Allocated, not only sized: a full file system fails here rather than at first touch.
  const int failed = posix_fallocate(fd, 0, ProbeBytes);
  close(fd);
  return failed ? std::string("cannot allocate shared memory: ") + std::strerror(failed) : std::string();
}
