#pragma once
// The advertisement view of the view process: a frameless web view whose window is
// made a child of the host's native window (another process's), shown once its page
// has loaded. It never takes the keyboard. See docs/advertisement-view.md.

#include <QSocketNotifier>
#include <QUrl>
#include <QWebEngineView>

#include "browser/view/AdPage.h"
#include "browser/view/RendererCap.h"

class AdView : public QObject {
public:
  // parent: the host's X window; the view takes its size.
  AdView(uint32_t parent, const QUrl& address);

private:
  void Embed(uint32_t parent);
  void Loaded(bool ok);
  void Ended();
  void ReadCommands();
  static void Report(const char* line);

  QWebEngineView view_;
  AdPage* page_;  // owned by view_
  RendererCap cap_;
  QSocketNotifier commands_;
  QByteArray pending_;
};
