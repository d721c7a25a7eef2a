/*
 * Refuses at once whatever a page asks of the user. Permission, full-screen, protocol-handler and
 * file-system requests are denied or rejected as they arrive. Dialogs return without an answer,
 * console lines are dropped and no new window is made.
 */
#include "browser/view/AdPage.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

AdPage::AdPage(QObject* parent) : QWebEnginePage(parent)
{
  // Denied for any origin and feature, so no permission prompt ever waits for the user.
  connect(this, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, Feature feature) { setFeaturePermission(origin, feature, PermissionDeniedByUser); });
  connect(this, &QWebEnginePage::fullScreenRequested, this, [](QWebEngineFullScreenRequest request) { request.reject(); });
  connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
          [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
  connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
          [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
  // Certificates and passwords are never asked for: with no answer given, the request is cancelled.
}

void AdPage::javaScriptAlert(const QUrl&, const QString&) {}

bool AdPage::javaScriptConfirm(const QUrl&, const QString&)
{
  // False stands for Cancel, so the script goes on at once.
  return false;
}

bool AdPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*)
{
  return false;
}

QStringList AdPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&)
{
  return {};
}

// A page that logs without end would otherwise fill the user's journal.
void AdPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {}

QWebEnginePage* AdPage::createWindow(WebWindowType)
{
  // Null tells the engine no window was made, so pop-ups and new-tab links open nothing.
  return nullptr;
}
