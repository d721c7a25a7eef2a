#include "browser/AdViewProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <linux/capability.h>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/Application.h"

namespace {

const char ViewProgram[] = "zadizaplayer-adview";
// Below the player, its engine's helpers included: while both start, the picture
// comes first. The lowest niceness rather than the idle class: a killed process
// still needs the processor to end, and on a busy machine a view killed in its
// start-up took up to 1.4 s to go in the idle class, 0.3 s at niceness 19.
constexpr int ViewNiceness = 19;

// In the child between fork and exec: a group of its own, so that the view and
// every helper it starts end together, and an end when this process ends.
void PrepareChild()
{
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  setpriority(PRIO_PROCESS, 0, ViewNiceness);
  // Run as root, the engine raised a renderer again (to niceness 5, measured);
  // without the capability it cannot. Refused, harmlessly, for other users.
  prctl(PR_CAPBSET_DROP, CAP_SYS_NICE, 0, 0, 0);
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
