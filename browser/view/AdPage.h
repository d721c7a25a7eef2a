#pragma once
// The advertisement's page: everything a page could ask of the user is refused at
// once, so that nothing it does ever waits for an answer or opens a window.

#include <QWebEnginePage>

class AdPage : public QWebEnginePage {
public:
  explicit AdPage(QObject* parent);

protected:
  void javaScriptAlert(const QUrl& origin, const QString& text) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& text) override;  // also beforeunload
  bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& value, QString* result) override;
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& old, const QStringList& types) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& text, int line,
                                const QString& source) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
};
