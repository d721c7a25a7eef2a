/*
 * Builds the process's QApplication as a subclass whose notify catches any exception escaping a Qt
 * handler and shows it in the error box, so the event loop keeps running. A global pointer, set
 * once the toolkit exists and cleared in the destructor, lets the static helpers find the title
 * and the OnSettingChange handler; while it is null, boxes go to stderr. A replaceable hook, held
 * under a mutex, takes over all three kinds of box. Also works out the program's directory from
 * /proc/self/exe, falling back to the first command-line argument.
 */
#include "platform/Application.h"

#include "platform/Exception.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/Font.h"
#include "platform/SessionBus.h"

namespace {

TApplication* g_instance = nullptr;

std::mutex& HookMutex()
{
  static std::mutex mutex;
  return mutex;
}

TApplication::ErrorBoxHook& Hook()
{
  static TApplication::ErrorBoxHook hook;
  return hook;
}

// Catches what escapes a handler that Qt calls directly, and reports setting changes.
class GuardedApplication : public QApplication {
public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override
  {
    // Only a locale change delivered to the application object itself fires OnSettingChange,
    // before Qt handles the event; Guarded keeps a throwing handler from cutting off that
    // delivery.
    if (event->type() == QEvent::LocaleChange && receiver == this && g_instance && g_instance->OnSettingChange)
      TApplication::Guarded([] { g_instance->OnSettingChange(nullptr); });
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      TApplication::ShowException(error);
    }
    // Reached only after an exception was shown: the event counts as unhandled.
    return false;
  }
};

}  // namespace

TApplication::TApplication(int& argc, char** argv)
{
  // Only the windows that ask for it become native; siblings stay Qt-painted.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  // Before the toolkit, whose users of the bus read the address when they connect.
  GuardSessionBus();
  app_ = std::make_unique<GuardedApplication>(argc, argv);
  // Set only after the toolkit is built, so ShowBox never opens a QMessageBox before a
  // QApplication exists.
  g_instance = this;
  AddLayoutFonts();
}

TApplication::~TApplication()
{
  g_instance = nullptr;
}

TApplication* TApplication::Instance()
{
  return g_instance;
}

void TApplication::SetTitle(const std::string& title)
{
  title_ = title;
  // The name, not the display name: Qt would append a display name to every window title.
  QCoreApplication::setApplicationName(QString::fromStdString(title));
}

void TApplication::Run()
{
  QApplication::exec();
}

void TApplication::Terminate()
{
  QApplication::quit();
}

void TApplication::EndWithin(std::chrono::milliseconds limit)
{
  // A detached thread, so the caller never waits; _exit ends the process without destructors or
  // atexit handlers, whatever the main thread is doing then.
  std::thread([limit] {
    std::this_thread::sleep_for(limit);
    _exit(0);
  }).detach();
}

void TApplication::ProcessMessages()
{
  QApplication::processEvents();
}

void TApplication::Guarded(const std::function<void()>& handler)
{
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void TApplication::ShowException(const std::exception& error)
{
  // EAbort ends a handler quietly: no box is shown for it.
  if (dynamic_cast<const EAbort*>(&error))
    return;
  ShowError(error.what());
}

namespace {

enum class BoxKind { Error, Warning, Information };

void ShowBox(BoxKind kind, const std::string& text)
{
  const std::string title = g_instance ? g_instance->Title() : std::string();
  TApplication::ErrorBoxHook hook;
  {
    std::lock_guard lock(HookMutex());
    // The hook is copied under the lock and called outside it, so a hook that calls
    // SetErrorBoxHook or shows another box cannot block on the non-recursive mutex.
    hook = Hook();
  }
  if (hook) {
    hook(title, text);
  } else if (!g_instance) {
    std::fprintf(stderr, "%s\n", text.c_str());
  } else if (kind == BoxKind::Error) {
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
  } else if (kind == BoxKind::Warning) {
    QMessageBox::warning(nullptr, QString::fromStdString(title), QString::fromStdString(text));
  } else {
    QMessageBox::information(nullptr, QString::fromStdString(title), QString::fromStdString(text));
  }
}

}  // namespace

void TApplication::ShowError(const std::string& text)
{
  ShowBox(BoxKind::Error, text);
}

void TApplication::ShowMessage(const std::string& text)
{
  ShowBox(BoxKind::Information, text);
}

void TApplication::ShowWarning(const std::string& text)
{
  ShowBox(BoxKind::Warning, text);
}

void TApplication::SetErrorBoxHook(ErrorBoxHook hook)
{
  std::lock_guard lock(HookMutex());
  Hook() = std::move(hook);
}

void TApplication::Post(std::function<void()> call)
{
  QCoreApplication* app = QCoreApplication::instance();
  if (!app)
    return;
  // The queued call runs on a later pass of the loop in the application object's thread, wrapped
  // in Guarded; with no application object it is dropped.
  QMetaObject::invokeMethod(app, [call = std::move(call)] { Guarded(call); }, Qt::QueuedConnection);
}

std::string ExeName()
{
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string ExtractFilePath(const std::string& path)
{
  const auto slash = path.find_last_of('/');
  // Keeps the trailing slash: "/usr/bin/prog" gives "/usr/bin/", and a path without any slash
  // gives an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ProgramDirectory()
{
  std::string directory = ExtractFilePath(ExeName());
  if (directory.empty()) {
    std::error_code error;
    // A relative first argument is resolved against the current directory: "prog" run from
    // "/home/x" gives "/home/x/prog", and so "/home/x/".
    const std::filesystem::path first = std::filesystem::absolute(program_invocation_name, error);
    directory = error ? std::string() : ExtractFilePath(first.string());
  }
  return directory.empty() ? "./" : directory;
}

namespace {

// One process-wide flag, on at start, read and written without a lock.
bool hintsEnabled = true;

}  // namespace

bool TApplication::HintsEnabled()
{
  return hintsEnabled;
}

void TApplication::SetHintsEnabled(bool value)
{
  hintsEnabled = value;
}
