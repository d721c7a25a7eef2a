#pragma once
// Ends the page's renderer when its resident memory goes over a cap, so that a page
// that allocates without end cannot take the machine's memory.

#include <QTimer>

class QWebEnginePage;

class RendererCap : public QObject {
public:
  RendererCap(QWebEnginePage& page, qint64 capBytes);

private:
  void Check();

  QWebEnginePage& page_;
  const qint64 cap_;
  QTimer timer_;
};
