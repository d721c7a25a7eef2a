// zadizaplayer-adview: the advertisement page in a process of its own, laid into a
// native window of the player. Usage: zadizaplayer-adview <window id> <address>
// Protocol and failure modes: docs/advertisement-view.md.

#include <QApplication>
#include <QLoggingCategory>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "browser/view/AdView.h"
#include "browser/view/SharedMemoryCheck.h"

namespace {

// Exit codes the host tells apart.
constexpr int BadUsage = 2;
constexpr int NoSharedMemory = 3;

void AppendChromiumFlags(const QByteArray& flags)
{
  const QByteArray old = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", old.isEmpty() ? flags : old + ' ' + flags);
}

}  // namespace

int main(int argc, char** argv)
{
  bool isNumber = false;
  const uint32_t parent = argc == 3 ? QByteArray(argv[1]).toUInt(&isNumber, 0) : 0;
  const QUrl address = argc == 3 ? QUrl(QString::fromUtf8(argv[2]), QUrl::TolerantMode) : QUrl();
  if (!isNumber || !parent || !address.isValid()) {
    std::fprintf(stderr, "usage: %s <window id> <address>\n", argv[0]);
    return BadUsage;
  }
  if (const std::string problem = SharedMemoryProblem(); !problem.empty()) {
    std::fprintf(stderr, "The advertisement is skipped, /dev/shm is not usable: %s\n", problem.c_str());
    return NoSharedMemory;
  }
  // Chromium refuses to start its sandbox as root; only then is it switched off, and
  // then no zygote is needed: each renderer is a child of this process.
  if (geteuid() == 0) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    AppendChromiumFlags("--no-zygote");
  }
  AppendChromiumFlags("--renderer-process-limit=1");
  qputenv("QT_QPA_PLATFORM", "xcb");  // the page is laid into an X window
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));  // its set-up report
  AdView view(parent, address);
  return application.exec();
}
