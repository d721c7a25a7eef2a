/*
 * Polls the page's renderer every 200 ms and kills it with SIGKILL once its resident memory goes
 * over the cap given at construction.
 */
#include "browser/view/RendererCap.h"

#include <QFile>
#include <QWebEnginePage>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Often enough that a page allocating half a GiB a second overshoots by little.
constexpr int CheckMs = 200;

qint64 ResidentBytes(qint64 pid)
{
  QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
  if (!statm.open(QIODevice::ReadOnly))
    return 0;
  // The second field of statm counts resident pages: 131072 pages of 4096 bytes make 512 MiB. An
  // unreadable file gives 0, which is under any cap.
  return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace

RendererCap::RendererCap(QWebEnginePage& page, qint64 capBytes) : page_(page), cap_(capBytes)
{
  connect(&timer_, &QTimer::timeout, this, &RendererCap::Check);
  timer_.start(CheckMs);
}

void RendererCap::Check()
{
  const qint64 pid = page_.renderProcessPid();
  if (pid <= 0 || ResidentBytes(pid) <= cap_)
    return;
  std::fprintf(stderr, "The advertisement page went over %lld MiB and was ended\n", cap_ >> 20);
  kill(static_cast<pid_t>(pid), SIGKILL);
}
