/*
 * Wraps one POSIX shared-memory object's descriptor, name and at most one mapping. Open, Create
 * and OpenOrCreate differ in whether they accept an existing object, replace it or make it on
 * demand, and only an object made by Create removes its name when destroyed. A caller sizes the
 * object with Resize or Reserve before Map, because Map refuses a view longer than the object; Map
 * and the destructor both unmap first, so at most one view is held.
 */
#include "instance/SharedRecord.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::string ShmName(const std::string& name)
{
  // Adds the leading slash POSIX shm names need: "record" becomes "/record".
  return "/" + name;
}

}  // namespace

SharedBlock::SharedBlock(int fd, std::string name, bool created)
    : fd_(fd), name_(std::move(name)), created_(created)
{
}

SharedBlock::~SharedBlock()
{
  Unmap();
  // Closing the descriptor leaves other processes' mappings and descriptors valid; removing the
  // name only stops later opens from finding this object.
  close(fd_);
  if (created_)
    Remove(name_);
}

std::unique_ptr<SharedBlock> SharedBlock::Open(const std::string& name)
{
  const int fd = shm_open(ShmName(name).c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0)
    return nullptr;
  struct stat info {};
  // Another user's block of the same name is none of ours.
  if (fstat(fd, &info) != 0 || info.st_uid != geteuid()) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<SharedBlock>(new SharedBlock(fd, name, false));
}

std::unique_ptr<SharedBlock> SharedBlock::Create(const std::string& name, size_t size)
{
  const std::string shmName = ShmName(name);
  int fd = shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {  // left behind by a process that crashed
    // Unlinking lets holders of the old object keep it while the name leads to a fresh one; the
    // exclusive open is retried once only, so a name recreated in between yields null.
    shm_unlink(shmName.c_str());
    fd = shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd < 0)
    return nullptr;
  auto block = std::unique_ptr<SharedBlock>(new SharedBlock(fd, name, true));
  // The failed block is destroyed here, and because it was created its destructor unlinks the
  // name, so no unreserved object is left behind.
  if (!block->Reserve(size))
    return nullptr;
  return block;
}

std::unique_ptr<SharedBlock> SharedBlock::OpenOrCreate(const std::string& name, std::string& reason)
{
  const std::string shmName = ShmName(name);
  // Without O_EXCL a newly made object has size 0 and is not marked created, so its destruction
  // never unlinks the name; O_NOFOLLOW and the S_ISREG test refuse a link or other special file at
  // the name.
  const int fd = shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    reason = "cannot open " + shmName + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    reason = shmName + " belongs to another user";
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<SharedBlock>(new SharedBlock(fd, name, false));
}

void SharedBlock::Remove(const std::string& name)
{
  shm_unlink(ShmName(name).c_str());
}

bool SharedBlock::Map(size_t size)
{
  Unmap();
  struct stat info {};
  // An object shorter than the view is refused because touching mapped pages past its end would
  // raise SIGBUS.
  if (size == 0 || fstat(fd_, &info) != 0 || static_cast<size_t>(info.st_size) < size)
    return false;
  void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (view == MAP_FAILED)
    return false;
  data_ = static_cast<uint8_t*>(view);
  mapped_ = size;
  return true;
}

void SharedBlock::Unmap()
{
  if (data_)
    munmap(data_, mapped_);
  data_ = nullptr;
  mapped_ = 0;
}

bool SharedBlock::Resize(size_t size)
{
  return ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool SharedBlock::Reserve(size_t size)
{
  // posix_fallocate returns its error instead of setting errno, so it is copied into errno for
  // callers that format it with strerror.
  const int error = posix_fallocate(fd_, 0, static_cast<off_t>(size));
  errno = error;
  return error == 0;
}

bool SharedBlock::Linked() const
{
  struct stat info {};
  // The link count drops to 0 once shm_unlink removes the name, while this descriptor keeps
  // working.
  return fstat(fd_, &info) == 0 && info.st_nlink > 0;
}
