#include "browser/AdViewProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <sched.h>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/Application.h"

namespace {

const char ViewProgram[] = "zadizaplayer-adview";
// Below the player: while both start, the picture comes first. The idle class
// gives the view only what the player leaves, its engine's helpers and the end
// of its memory when it is killed included; niceness stands in where the class
// is refused.
constexpr int ViewNiceness = 10;

// In the child between fork and exec: a group of its own, so that the view and
// every helper it starts end together, and an end when this process ends.
void PrepareChild()
{
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  setpriority(PRIO_PROCESS, 0, ViewNiceness);
  const sched_param idle{};
  sched_setscheduler(0, SCHED_IDLE, &idle);
}

}  // namespace

AdViewProcess::AdViewProcess(uintptr_t parent, const QUrl& address) : process_(new QProcess)
{
  process_->setProgram(QString::fromStdString(ProgramDirectory()) + QLatin1String(ViewProgram));
  process_->setArguments({QString::number(parent), address.toString(QUrl::FullyEncoded)});
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->setChildProcessModifier(PrepareChild);
  connect(process_, &QProcess::readyReadStandardOutput, this, &AdViewProcess::ReadReports);
  connect(process_, &QProcess::finished, this, &AdViewProcess::Fail);
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart)
      return;
    std::fprintf(stderr, "The advertisement view could not be started: %s\n",
                 process_->errorString().toLocal8Bit().constData());
    Fail();
  });
  process_->start();
}

AdViewProcess::~AdViewProcess()
{
  process_->disconnect(this);
  // The group, and the view itself in case it has not made its group yet.
  if (const qint64 pid = process_->processId(); pid > 0) {
    kill(-static_cast<pid_t>(pid), SIGKILL);
    kill(static_cast<pid_t>(pid), SIGKILL);
  }
  // Reaped when it has ended; at the latest the application takes it along.
  QObject::connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
  if (process_->state() == QProcess::NotRunning)
    delete process_;
  else
    process_->setParent(QCoreApplication::instance());
}

void AdViewProcess::Resize(QSize size)
{
  if (process_->state() == QProcess::Running)
    process_->write(QStringLiteral("size %1 %2\n").arg(size.width()).arg(size.height()).toLatin1());
}

qint64 AdViewProcess::ProcessId() const
{
  return process_->processId();
}

// Lines from the view: "shown", or "failed <why>".
void AdViewProcess::ReadReports()
{
  while (process_->canReadLine()) {
    if (process_->readLine().startsWith("failed"))
      Fail();
  }
  if (process_->bytesAvailable() > 4096)  // no line ever ends: drop it
    process_->readAll();
}

void AdViewProcess::Fail()
{
  if (failed_)
    return;
  failed_ = true;
  if (OnFailed)
    OnFailed();
}
