#pragma once
// The view process that shows a page inside one of this program's native windows
// (zadizaplayer-adview beside the program). Its engine, renderers and memory stay
// out of this process; whatever it does, this side never waits for it.
// User-interface thread only. See docs/advertisement-view.md.

#include <QObject>
#include <QSize>
#include <QUrl>
#include <functional>

class QProcess;

class AdViewProcess : public QObject {
public:
  // Starts the view for `address` in the X window `parent`.
  AdViewProcess(uintptr_t parent, const QUrl& address);
  // Ends the view and everything it started at once, without waiting for it.
  ~AdViewProcess() override;

  void Resize(QSize size);
  qint64 ProcessId() const;
  // Called once when the page cannot be shown: it failed to load, its renderer
  // ended, or the view could not start or ended by itself.
  std::function<void()> OnFailed;

private:
  void ReadReports();
  void Fail();

  QProcess* process_;  // outlives this object until the process is reaped
  bool failed_ = false;
};
