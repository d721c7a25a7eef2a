#include "browser/view/AdView.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// What a page's renderer may hold at most.
constexpr qint64 RendererCapBytes = 512ll << 20;

xcb_connection_t* Connection()
{
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Keys go to the deepest window under the pointer that asks for them, inside the
// focused window's tree. The view's window does not ask: keys over the page reach
// the host's window and the program's own handling.
void StopKeyEvents(xcb_connection_t* connection, uint32_t window)
{
  auto cookie = xcb_get_window_attributes(connection, window);
  auto* attributes = xcb_get_window_attributes_reply(connection, cookie, nullptr);
  if (!attributes)
    return;
  const uint32_t mask = attributes->your_event_mask & ~uint32_t(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE);
  free(attributes);
  xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
}

QSize SizeOf(xcb_connection_t* connection, uint32_t window)
{
  auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (!geometry)
    return {};
  const QSize size(geometry->width, geometry->height);
  free(geometry);
  return size;
}

}  // namespace

AdView::AdView(uint32_t parent, const QUrl& address)
    : page_(new AdPage(&view_)), cap_(*page_, RendererCapBytes), commands_(STDIN_FILENO, QSocketNotifier::Read)
{
  view_.setPage(page_);
  view_.setContextMenuPolicy(Qt::NoContextMenu);
  Embed(parent);
  connect(page_, &QWebEnginePage::loadFinished, this, &AdView::Loaded);
  connect(page_, &QWebEnginePage::renderProcessTerminated, this, &AdView::Ended);
  connect(&commands_, &QSocketNotifier::activated, this, &AdView::ReadCommands);
  page_->load(address);
}

void AdView::Embed(uint32_t parent)
{
  xcb_connection_t* connection = Connection();
  const QSize size = connection ? SizeOf(connection, parent) : QSize();
  if (size.isEmpty()) {
    std::fprintf(stderr, "zadizaplayer-adview: no window 0x%x to show the page in\n", parent);
    std::exit(2);
  }
  // Never the active window: a click on the page leaves the keyboard with the program.
  view_.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  // The engine's output is composed through OpenGL. A hidden OpenGL child gives the
  // view's window that surface from the start; added later, with the page, it would
  // make Qt replace the window and lose its place in the host's window.
  (new QOpenGLWidget(&view_))->hide();
  view_.winId();
  view_.windowHandle()->setParent(QWindow::fromWinId(parent));
  view_.setGeometry(QRect(QPoint(0, 0), size));
  StopKeyEvents(connection, static_cast<uint32_t>(view_.winId()));
}

// The engine's own error page is never shown: the host shows its own instead.
void AdView::Loaded(bool ok)
{
  view_.setVisible(ok);
  Report(ok ? "shown" : "failed load");
}

void AdView::Ended()
{
  view_.hide();
  Report("failed renderer");
}

// Lines from the host: "size <width> <height>". End of input: the host is gone.
void AdView::ReadCommands()
{
  char chunk[256];
  const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
  if (got <= 0) {
    commands_.setEnabled(false);
    QCoreApplication::quit();
    return;
  }
  pending_.append(chunk, got);
  for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
    const QList<QByteArray> words = pending_.left(end).split(' ');
    pending_.remove(0, end + 1);
    if (words.size() == 3 && words[0] == "size")
      view_.resize(words[1].toInt(), words[2].toInt());
  }
  pending_ = pending_.right(256);  // a line never ends: keep memory bounded
}

void AdView::Report(const char* line)
{
  std::printf("%s\n", line);
  std::fflush(stdout);
}
